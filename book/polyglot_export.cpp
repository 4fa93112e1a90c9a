// book.dat to a Polyglot book.
//
// book.dat stores positions, not moves: a record holds the counts of a
// position reached right after a move. A Polyglot book needs each move with
// the key of the position it is played from. So the export walks the book
// from the starting position: in every position it reaches, each legal move
// whose resulting position is in book.dat becomes an entry, and the walk
// goes on into that position. Every position is looked at once, however
// many move orders reach it. Positions that no chain of book moves connects
// to the starting position (games begun from a set-up position) cannot be
// given a move and are left out.
#include "book/polyglot_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/snapshot.h"
#include "book/book.h"
#include "book/book_lookup.h"
#include "book/polyglot_book.h"
#include "book/polyglot_key.h"
#include "notation/epd.h"

namespace {

constexpr const char* StartingPosition = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Book positions lie within the first moves of a game; a chain longer than
// this can only come from keys that collide, and the walk stops there.
constexpr int MaxWalkPlies = 200;

struct ExportMove {
  Key64 key;
  std::uint16_t move;
  long raw;
};

struct ExportWalk {
  std::vector<ExportMove> moves;
  std::unordered_set<Key64> seen;  // PositionKey of every position looked at
};

void Walk(ExportWalk& walk, int depth) {
  if (!walk.seen.insert(PositionKey).second) return;
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  std::vector<Move> legal;
  for (const MoveEntry* e = PlyList[1]; e < PlyList[2]; ++e) legal.push_back(e->move);

  const Key64 key = PolyglotKey();
  const int side = Board.sideToMove;
  std::vector<Move> bookMoves;
  for (Move move : legal) {
    Move played = move;
    PlayMove(side, &played);
    const BookEntry* entry = FindBookEntry(PositionKey);
    RetractMove(side ^ 1, &played);
    if (!entry) continue;
    // A move that never won or drew gets no entry, as the format's own
    // tools leave it out: weight 0 means never to be played. The walk still
    // goes through it, since the reply may be worth playing.
    const long raw = RawExportWeight(entry->wins, entry->draws);
    if (raw > 0) walk.moves.push_back({key, EncodePolyglotMove(move), raw});
    bookMoves.push_back(move);
  }
  if (depth >= MaxWalkPlies || HistoryTop + 2 >= HistorySize) return;
  for (Move move : bookMoves) {
    Move played = move;
    PlayMove(side, &played);
    Walk(walk, depth + 1);
    RetractMove(side ^ 1, &played);
  }
}

// The walk from the starting position, with the current game left exactly
// as it was: the board is saved and restored, and the walk's moves go into
// the history above the game's last move, where the search's moves go too.
ExportWalk WalkBook() {
  PositionSnapshot saved;
  saved.Save();
  const int savedTop = HistoryTop, savedIrreversible = LastIrreversible;
  ExportWalk walk;
  ReadEpdLine(StartingPosition);
  Walk(walk, 0);
  saved.Restore();
  HistoryTop = savedTop;
  LastIrreversible = savedIrreversible;
  return walk;
}

// The format's order: by key; within a position the heaviest move first, as
// the format's own tools write it, so that a reader taking the first entry
// of the highest weight takes the same move everywhere.
void SortForFile(std::vector<PolyglotEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const PolyglotEntry& a, const PolyglotEntry& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.move < b.move;
  });
}

std::vector<PolyglotEntry> EntriesOf(std::vector<ExportMove>& moves) {
  // Positions that differ only in an en-passant square nobody can use are
  // one position for the format; their moves arrive twice, identical.
  std::sort(moves.begin(), moves.end(), [](const ExportMove& a, const ExportMove& b) {
    return a.key != b.key ? a.key < b.key : a.move < b.move;
  });
  moves.erase(std::unique(moves.begin(), moves.end(),
                          [](const ExportMove& a, const ExportMove& b) { return a.key == b.key && a.move == b.move; }),
              moves.end());
  long largest = 0;
  for (const ExportMove& m : moves) largest = std::max(largest, m.raw);
  std::vector<PolyglotEntry> entries;
  entries.reserve(moves.size());
  for (const ExportMove& m : moves)
    entries.push_back({m.key, m.move, static_cast<std::uint16_t>(ScaleExportWeight(m.raw, largest)), 0});
  SortForFile(entries);
  return entries;
}

// Into a file beside the target, renamed over it when complete.
bool WriteEntries(const char* path, const std::vector<PolyglotEntry>& entries) {
  const std::string temporary = std::string(path) + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool written = true;
  unsigned char bytes[PolyglotEntrySize];
  for (const PolyglotEntry& e : entries) {
    EncodePolyglotEntry(e, bytes);
    if (std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes) {
      written = false;
      break;
    }
  }
  if (written && std::fflush(file) != 0) written = false;
  const int savedErrno = errno;
  if (std::fclose(file) != 0) written = false;
  else errno = savedErrno;
  if (written && std::rename(temporary.c_str(), path) == 0) return true;
  const int failure = errno;
  std::remove(temporary.c_str());
  errno = failure;
  return false;
}

}  // namespace

unsigned ScaleExportWeight(long raw, long largestRaw) {
  if (largestRaw <= 0xffff || raw <= 0) return static_cast<unsigned>(raw < 0 ? 0 : raw);
  const long scaled = raw * 0xffff / largestRaw;
  return static_cast<unsigned>(scaled > 0 ? scaled : 1);
}

int ExportPolyglotBook(const char* path) {
  if (!BookTried) {
    if (const int result = LoadBook(1); result != BookOk) return result;
  } else if (!BookLoaded) {
    std::fprintf(LogStream, " No book found.\n\n");
    return BookNotFound;
  }
  ExportWalk walk = WalkBook();
  const std::vector<PolyglotEntry> entries = EntriesOf(walk.moves);
  if (!WriteEntries(path, entries)) {
    std::fprintf(stderr, "Cannot write book %s: %s\n", path, std::strerror(errno));
    return BookIoError;
  }
  std::size_t positions = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) positions += i == 0 || entries[i].key != entries[i - 1].key;
  std::printf("Exported %zu book moves of %zu positions to %s.\n", entries.size(), positions, path);
  return BookOk;
}
