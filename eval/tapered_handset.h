// The hand-set weights of the tapered evaluation: round values chosen by
// judgement before any tuning, the start of the tuner and the baseline the
// tuned weights are measured against (build with TARVOK_HANDSET_WEIGHTS to
// play with them).
#pragma once

#include "eval/endings.h"
#include "eval/tapered_layout.h"

inline constexpr TaperedWeights HandSetWeights = [] {
  TaperedWeights w{};
  w.tempo = {15, 8};
  w.bishopPair = {30, 50};
  w.doubledPawn = {-10, -20};
  w.isolatedPawn = {-10, -12};
  w.backwardPawn = {-8, -10};
  w.rookOpenFile = {40, 15};
  w.rookHalfOpenFile = {20, 8};
  w.kingOpenFile = {-30, 0};
  w.kingHalfOpenFile = {-12, 0};
  w.hangingPiece = {30, 20};
  w.trappedBishop = {-150, -100};

  const TaperedPair material[5] = {{90, 110}, {320, 300}, {330, 320}, {480, 530}, {960, 1000}};
  for (int t = 0; t < 5; ++t) w.material[t] = material[t];
  // Each safe square beyond a typical count is worth a little more in the
  // ending, where the pieces have room to use it.
  for (int n = 0; n < 9; ++n) w.knightMobility[n] = {(n - 4) * 4, (n - 4) * 4};
  for (int n = 0; n < 14; ++n) w.bishopMobility[n] = {(n - 6) * 4, (n - 6) * 5};
  for (int n = 0; n < 15; ++n) w.rookMobility[n] = {(n - 7) * 2, (n - 7) * 4};
  for (int n = 0; n < 28; ++n) w.queenMobility[n] = {(n - 13), (n - 13) * 2};

  const TaperedPair checks[4] = {{40, 10}, {25, 10}, {40, 10}, {30, 10}};
  for (int t = 0; t < 4; ++t) w.safeCheck[t] = checks[t];
  w.kingShield[0] = {12, 0};
  w.kingShield[1] = {6, 0};
  w.kingShield[2] = {-15, 0};
  // The attack weight of a piece on the king's zone, by piece, grows with
  // the number of pieces joining in: one piece alone rarely mates.
  const int zone[4] = {6, 6, 9, 14};
  const int joined[4] = {1, 4, 6, 8};  // in quarters
  for (int n = 0; n < 4; ++n)
    for (int t = 0; t < 4; ++t) w.kingZoneAttack[n][t] = {zone[t] * joined[n] / 4, zone[t] * joined[n] / 16};

  const TaperedPair connected[8] = {{0, 0}, {4, 2}, {6, 4}, {10, 8}, {18, 16}, {30, 30}, {50, 50}, {0, 0}};
  const TaperedPair passed[8] = {{0, 0}, {5, 10}, {5, 15}, {10, 25}, {20, 45}, {35, 75}, {60, 120}, {0, 0}};
  const TaperedPair free[8] = {{0, 0}, {0, 0}, {0, 2}, {0, 5}, {5, 15}, {10, 30}, {20, 50}, {0, 0}};
  for (int r = 0; r < 8; ++r) {
    w.connectedPawn[r] = connected[r];
    w.passedRank[r] = passed[r];
    w.passedFreePath[r] = free[r];
    w.passedBlocked[r] = {0, -3 * r};
    w.passedOwnKingDistance[r] = {0, -r};
    w.passedEnemyKingDistance[r] = {0, 2 * r};
  }
  const TaperedPair byPawn[5] = {{0, 0}, {50, 30}, {50, 30}, {60, 40}, {60, 40}};
  const TaperedPair byMinor[5] = {{5, 10}, {20, 20}, {20, 20}, {40, 30}, {40, 30}};
  const TaperedPair byRook[5] = {{3, 10}, {20, 20}, {20, 20}, {0, 0}, {40, 30}};
  for (int t = 0; t < 5; ++t) {
    w.threatByPawn[t] = byPawn[t];
    w.threatByMinor[t] = byMinor[t];
    w.threatByRook[t] = byRook[t];
  }

  // Square tables by rank (0 = the own first rank) and folded file (0 = the
  // edge file, 3 = the centre file). The centre score is the endings'
  // table, 0 in the corners and 48 in the middle.
  for (int r = 0; r < 8; ++r)
    for (int f = 0; f < 4; ++f) {
      const int centre = CentreScore[r * 8 + f];
      const int i = r * 4 + f;
      const bool pawnRank = r >= 1 && r <= 6;
      w.pieceSquare[0][i] = {pawnRank ? (r - 1) * 2 + (f >= 2 && r >= 2 && r <= 4 ? 10 : 0) : 0,
                             pawnRank ? (r - 1) * 4 : 0};
      w.pieceSquare[1][i] = {centre / 2 - 12, centre / 3 - 8};
      w.pieceSquare[2][i] = {centre / 4 - 6, centre / 4 - 6};
      w.pieceSquare[3][i] = {r == 6 ? 15 : (f == 3 ? 5 : 0), r == 6 ? 10 : 0};
      w.pieceSquare[4][i] = {centre / 8 - 3, centre / 4 - 6};
      const int home[4] = {25, 30, 10, 0}, second[4] = {10, 10, -5, -10};
      w.pieceSquare[5][i] = {r == 0 ? home[f] : r == 1 ? second[f] : -20 - 10 * (r - 2), centre / 2 - 24};
    }
  return w;
}();
