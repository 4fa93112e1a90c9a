#include "frontend/display.h"

#include <cstdio>

#include "board/exchange.h"
#include "board/movegen.h"
#include "board/snapshot.h"
#include "eval/pieces.h"
#include "frontend/eval_breakdown.h"
#include "frontend/commands.h"
#include "frontend/dispatch.h"
#include "notation/diagram.h"
#include "notation/san.h"
#include "pgn/game_record.h"

namespace {

// A fresh list of ply 1 from one generator, shown with the number of moves
// it produced. The lists of captures and of quiet moves are filtered to the
// legal moves; the full list and the evasions are shown as generated.
void ListGeneratedMoves(void (*generate)(int), bool legalOnly) {
  MovesGenerated = 0;
  PlyList[2] = PlyList[1];
  generate(1);
  if (legalOnly) RemoveIllegalMoves(1);
  ListPlyMoves(1);
  std::printf("No. of moves generated = %ld\n", static_cast<long>(MovesGenerated));
}

}  // namespace

void ListPlyMoves(int ply) {
  int listed = 0;
  for (const MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e) {
    const char* san = MoveToSan(e->move, ply);
    std::printf("%5s %3d\t", san, StaticExchange(e->move));
    if (++listed % 5 == 0) std::printf("\n");
  }
  std::printf("\n");
}

void ListGameMoves() {
  if (HistoryTop < 0) return;
  std::printf("      White   Black\n");
  const int moves = HistoryTop + 1;
  const bool beganWithWhite = (Board.sideToMove == White) == (moves % 2 == 0);
  auto sanOf = [](int i) { return i <= HistoryTop ? GameHistory[i].san : ""; };
  // Numbered from the move number the game's start position came with.
  const int first = GameStartMoveNumber;
  if (beganWithWhite) {
    for (int i = 0; i <= HistoryTop; i += 2)
      std::printf("%3d.  %-7s %-7s\n", first + i / 2, sanOf(i), sanOf(i + 1));
  } else {
    std::printf("%3d.          %-7s\n", first, sanOf(0));
    for (int i = 1; i <= HistoryTop; i += 2)
      std::printf("%3d.  %-7s %-7s\n", first + i / 2 + 1, sanOf(i), sanOf(i + 1));
  }
  std::printf("\n");
}

void ShowPinned(SquareSet set) {
  std::printf("\n");
  for (int rank = 7; rank >= 0; --rank) {
    for (int file = 0; file < 8; ++file) std::printf((set & SquareBit[rank * 8 + file]) ? "1 " : ". ");
    std::printf("\n");
  }
  std::printf("\n");
}

void ShowCommand() {
  if (SameWord(CmdArg, "board")) {
    DrawBoard();
  } else if (SameWord(CmdArg, "rating")) {
    std::printf("My rating = %d\n", EngineRating);
    std::printf("Opponent rating = %d\n", OpponentRating);
  } else if (SameWord(CmdArg, "time")) {
    // The time settings are not shown.
  } else if (SameWord(CmdArg, "moves")) {
    ListGeneratedMoves(GenerateMoves, false);
  } else if (SameWord(CmdArg, "escape")) {
    ListGeneratedMoves(GenerateEvasions, false);
  } else if (SameWord(CmdArg, "noncapture")) {
    ListGeneratedMoves(GenerateQuiet, true);
  } else if (SameWord(CmdArg, "capture")) {
    ListGeneratedMoves(GenerateCaptures, true);
  } else if (SameWord(CmdArg, "eval") || SameWord(CmdArg, "score")) {
    ShowEvalBreakdown();
  } else if (SameWord(CmdArg, "game")) {
    ListGameMoves();
  } else if (SameWord(CmdArg, "pin")) {
    BuildAttackSets();
    FindPinnedPieces();
    ShowPinned(PinnedSet);
  }
}
