// The middlegames the search benchmarks share: positions reached by
// main-line openings, a closed Ruy Lopez, the Orthodox Queen's Gambit, a
// Najdorf with opposite-side castling, a King's Indian with the pawn storms
// to come, the Winawer's poisoned pawn, an isolated queen's pawn, a
// queenless King's Indian, a slow Italian.
#pragma once

inline const char* const BenchMiddlegames[] = {
    "r1b2rk1/2q1bppp/p2p1n2/npp1p3/3PP3/2P2N1P/PPB2PP1/RNBQR1K1 w - -",
    "r1bq1rk1/pp1nbppp/2p1p3/3n2B1/2BP4/2N1PN2/PP3PPP/2RQK2R w K -",
    "r2q1rk1/3nbppp/p2pbn2/1p2p3/4P1P1/1NN1BP2/PPPQ3P/2KR1B1R w - -",
    "r1bq1rk1/pppnn1bp/3p2p1/3Ppp2/2P1P3/2NN4/PP2BPPP/R1BQ1RK1 w - -",
    "r1b1k1r1/ppq1np1Q/2n1p3/3pP3/3p4/P1P5/2P1NPPP/R1B1KB1R w KQq -",
    "r1bq1rk1/pp3pp1/2n1pb1p/3n4/3P4/P1NB1N2/1PQ2PPP/R1B2RK1 w - -",
    "r1b1r1k1/pp1n1pbp/6p1/3Bp1B1/4P3/5N2/PP3PPP/R3K2R w KQ -",
    "r2qr1k1/bpp2pp1/p1npbn1p/4p3/4P3/1BPP1N1P/PP3PP1/R1BQRNK1 w - -",
};
