# The statistics of a timed search differ from run to run.
/^(Time = |Eval=|Ext: |Material=|Hash: )/d
s/^Total nodes = [1-9][0-9]*$/Total nodes = N/
