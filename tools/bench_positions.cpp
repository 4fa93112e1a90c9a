#include "tools/bench_positions.h"

// A spread that exercises every part of the search and the evaluation:
// opening positions where the book would normally play (development and
// castling terms, wide trees), middlegames of the main opening systems
// (king attacks, pawn storms, an isolated pawn, opposite-side castling),
// tactical positions full of checks, captures and promotions, endings where
// the search goes deep (pawn races, rook and minor-piece endings, the
// special endings the evaluation knows) and a few mates and promotions that
// end iterations early. Both colours are to move somewhere; castling rights
// and an en-passant capture are on the board.
const char* const BenchPositions[] = {
    // Openings.
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6",
    "rnbqk2r/ppp1bppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR w KQkq - 3 5",
    "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 4 6",
    "rnbq1rk1/ppp1ppbp/3p1np1/8/2PPP3/2N2N2/PP3PPP/R1BQKB1R w KQ - 1 6",
    "rnbqk2r/pp2nppp/4p3/2ppP3/3P4/P1P5/2P2PPP/R1BQKBNR w KQkq - 1 7",
    "r1bqk2r/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP3PPP/RNBQK2R w KQkq - 0 6",
    "r1bq1rk1/pp2ppbp/2np1np1/8/2BNP3/2N1BP2/PPPQ2PP/R3K2R b KQ - 3 9",
    "rn1qkbnr/pp2pppp/2p3b1/8/3P4/6N1/PPP2PPP/R1BQKBNR w KQkq - 2 6",
    "rnbqk2r/ppp1ppbp/6p1/8/3PP3/2P5/P4PPP/R1BQKBNR w KQkq - 1 7",

    // Middlegames.
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1b2rk1/2q1bppp/p2p1n2/npp1p3/3PP3/2P2N1P/PPB2PP1/RNBQR1K1 w - - 0 14",
    "r1bq1rk1/pp1nbppp/2p1p3/3n2B1/2BP4/2N1PN2/PP3PPP/2RQK2R w K - 0 10",
    "r2q1rk1/3nbppp/p2pbn2/1p2p3/4P1P1/1NN1BP2/PPPQ3P/2KR1B1R w - - 0 12",
    "r1bq1rk1/pppnn1bp/3p2p1/3Ppp2/2P1P3/2NN4/PP2BPPP/R1BQ1RK1 w - - 0 11",
    "r1b1k1r1/ppq1np1Q/2n1p3/3pP3/3p4/P1P5/2P1NPPP/R1B1KB1R w KQq - 0 11",
    "r1bq1rk1/pp3pp1/2n1pb1p/3n4/3P4/P1NB1N2/1PQ2PPP/R1B2RK1 w - - 0 12",
    "r2qr1k1/bpp2pp1/p1npbn1p/4p3/4P3/1BPP1N1P/PP3PP1/R1BQRNK1 w - - 0 13",
    "3r2k1/p4ppp/1p6/2q5/2P5/1P3Q2/P4PPP/3R2K1 b - - 0 25",

    // Tactics: captures, checks and promotions everywhere.
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",

    // Endings.
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1",
    "1K6/1P1k4/8/8/8/8/r7/2R5 w - - 0 1",
    "8/5pk1/6p1/3R3p/r6P/6P1/5PK1/8 b - - 0 40",
    "8/5k2/2n3p1/p3Pp1p/P4P1P/5KP1/8/3N4 w - - 0 40",
    "8/4kp2/6p1/1p1b3p/1P1B3P/6P1/5P1K/8 w - - 0 40",
    "8/6pk/8/1P6/8/6P1/5qPK/3Q4 w - - 0 50",
    "8/ppp5/8/PPP5/8/8/5k2/7K w - - 0 1",
    "4k3/8/8/8/8/8/7r/K2Q4 w - - 0 1",
    "8/8/4k3/8/2n5/8/3K4/6R1 w - - 0 1",
    "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1",
    "8/8/8/8/8/5k2/5p2/5K2 b - - 0 1",
    "8/8/8/4k3/8/8/8/2B1KN2 w - - 0 1",

    // Mates and promotions.
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "2r3k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1",
    "6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1",
    "k7/8/2K5/8/8/8/8/7R w - - 0 1",
    "8/P7/8/8/8/8/6k1/K7 w - - 0 1",
    "8/8/8/8/8/k7/p7/2K5 b - - 0 1",
};

const int BenchPositionCount = static_cast<int>(sizeof BenchPositions / sizeof BenchPositions[0]);
