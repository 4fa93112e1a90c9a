// position and ucinewgame. The GUI sends the whole game before every search
// (the starting position and every move since), so the position is built
// afresh each time; the tables are kept, since most of what they hold is
// still true a move later. A position that cannot be set up leaves the one
// before it in place and is remembered as refused.
#include <algorithm>
#include <cstring>
#include <vector>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/setup.h"
#include "board/snapshot.h"
#include "frontend/uci.h"
#include "notation/epd.h"
#include "notation/san.h"
#include "search/iterate.h"
#include "search/transposition.h"

namespace {

constexpr const char* StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// When a game outgrows the history, the oldest moves go: a repetition or
// the fifty-move rule only ever looks this far back.
constexpr int HistoryKeptWhenFull = 256;

// Everything a position command changes, to put back when it fails.
struct GameSnapshot {
  PositionSnapshot board;
  std::vector<HistoryEntry> history;
  int historyTop = -1, lastIrreversible = 0, captures[2] = {0, 0};

  void Save() {
    board.Save();
    history.assign(GameHistory, GameHistory + HistoryTop + 2);
    historyTop = HistoryTop;
    lastIrreversible = LastIrreversible;
    captures[White] = CaptureCount[White];
    captures[Black] = CaptureCount[Black];
  }
  void Restore() const {
    board.Restore();
    std::copy(history.begin(), history.end(), GameHistory);
    HistoryTop = historyTop;
    LastIrreversible = lastIrreversible;
    CaptureCount[White] = captures[White];
    CaptureCount[Black] = captures[Black];
  }
};

// The history starts at the position just set up (what ResetHistory does,
// but the tables stay).
void StartHistoryHere() {
  MarkGameStart();
  ClearMode(GameOver);
  LastIrreversible = 0;
  HistoryTop = -1;
  GameHistory[0].keyBefore = PositionKey;
  CaptureCount[White] = CaptureCount[Black] = 0;
}

void MakeRoomInHistory() {
  if (!GameHistoryFull()) return;
  const int from = HistoryTop + 1 - HistoryKeptWhenFull;
  std::memmove(GameHistory, GameHistory + from, sizeof(HistoryEntry) * (HistoryKeptWhenFull + 1));
  HistoryTop -= from;
  LastIrreversible = std::max(0, LastIrreversible - from);
}

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// Sets up the position of the command, or says what is wrong with it.
bool SetUpPosition(const UciWords& words) {
  std::size_t i = 2;
  std::string fen;
  if (words.size() >= 2 && words[1] == "startpos") {
    fen = StartFen;
  } else if (words.size() >= 2 && words[1] == "fen") {
    while (i < words.size() && words[i] != "moves") fen += (fen.empty() ? "" : " ") + words[i++];
    if (fen.empty()) {
      UciLine("info string position fen needs a FEN");
      return false;
    }
  } else {
    UciLine("info string position needs startpos or fen FEN, then moves M... if any");
    return false;
  }
  if (i < words.size() && words[i] != "moves") {
    UciLine("info string Unexpected word in position: %s", words[i].c_str());
    return false;
  }
  if (const char* problem = SetUpEpdLine(fen.c_str())) {
    UciLine("info string Position refused: %s: %s", problem, fen.c_str());
    return false;
  }
  StartHistoryHere();
  for (std::size_t k = i + 1; k < words.size(); ++k) {
    Move move = LegalMoveOfText(words[k]);
    if (move == 0) {
      UciLine("info string Position refused: illegal move %s (move %zu of the list)", words[k].c_str(), k - i);
      return false;
    }
    MakeRoomInHistory();
    PlayMove(Board.sideToMove, &move);
    GameHistory[HistoryTop].thinkSeconds = 0;
    GameHistory[HistoryTop].san[0] = '\0';
  }
  MakeRoomInHistory();  // the search plays on from here
  return true;
}

}  // namespace

Move LegalMoveOfText(const std::string& text) {
  if (text.size() < 4 || text.size() > 5 || !IsFile(text[0]) || !IsRank(text[1]) || !IsFile(text[2]) ||
      !IsRank(text[3]))
    return 0;
  char promotion = ' ';
  if (text.size() == 5) {
    if (!std::strchr("qrbnQRBN", text[4])) return 0;
    promotion = text[4];
  }
  PlyList[1] = MoveStore;
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  const int from = (text[1] - '1') * 8 + (text[0] - 'a');
  const int to = (text[3] - '1') * 8 + (text[2] - 'a');
  const MoveEntry* entry = FindListedMove(1, from, to, promotion);
  return entry ? entry->move : 0;
}

void PositionCommand(const UciWords& words) {
  GameSnapshot before;
  before.Save();
  const int previousLength = HistoryTop;
  if (!SetUpPosition(words)) {
    before.Restore();
    PositionRefused = true;
    return;
  }
  PositionRefused = false;
  // A shorter game than the last one is a new game or a take-back: the
  // book may be asked again.
  if (HistoryTop < previousLength) OutOfBookCount = 0;
}

void UciNewGameCommand() {
  ClearTransTables();
  ClearPawnTables();
  OutOfBookCount = 0;
  PositionCommand(SplitUciWords("position startpos"));
}
