# How far the searches get before the next line arrives depends on the machine.
/^info (depth|currmove)/d
