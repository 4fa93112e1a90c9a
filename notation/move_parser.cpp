// The reader of move texts: what a person types at the prompt and what a
// PGN file holds as a move token, in SAN or in coordinate notation.
#include <cstdio>
#include <cstring>

#include "board/attacks.h"
#include "board/bits.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "notation/diagram.h"
#include "notation/san.h"

namespace {

// Input lines have at most 127 characters and PGN tokens at most 7; a
// longer text is no move.
constexpr int WorkingSize = 136;

bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
bool IsRankDigit(char c) { return c >= '1' && c <= '8'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The square named by a file letter and a rank digit.
int SquareAt(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

// The piece letters a move text may start with. A lower-case b is always
// the b-file, so that bxc3 stays a pawn capture; the other pieces may be
// typed in either case.
int PieceOfLetter(char c) {
  switch (c) {
    case 'B': return Bishop;
    case 'K': case 'k': return King;
    case 'N': case 'n': return Knight;
    case 'P': case 'p': return Pawn;
    case 'Q': case 'q': return Queen;
    case 'R': case 'r': return Rook;
    default: return Empty;
  }
}

// Capture signs, check signs, "=" before a promotion letter and blanks say
// nothing the squares do not say.
bool IsDropped(char c) {
  return c == 'x' || c == '+' || c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

// Copies text without the dropped characters and without a final mate sign
// into clean (zero-filled, so reading one character past the end is safe);
// returns the length.
int CleanText(const char* text, char* clean) {
  std::memset(clean, 0, WorkingSize);
  int length = 0;
  for (const char* p = text; *p; ++p)
    if (!IsDropped(*p)) clean[length++] = *p;
  if (length > 0 && std::strchr("+#=", clean[length - 1])) clean[--length] = '\0';
  return length;
}

// Whether the list of ply 1 holds only legal moves. When it holds every
// pseudo-legal move instead, a move the text names is tested as it is found,
// as RemoveIllegalMoves would have tested it: the answer and every message
// are the same, and the moves the text cannot name are never made.
bool ListIsLegal = true;

bool LeavesKingSafe(MoveEntry* entry) {
  const int s = Board.sideToMove, x = s ^ 1;
  const int kingBefore = Board.kingSquare[s];
  PlayMove(s, &entry->move);
  const int to = MoveTo(entry->move);
  const bool safe = !IsAttacked(PieceOn[to] == King ? to : kingBefore, x);
  RetractMove(x, &entry->move);
  return safe;
}

// The legal move of the list of ply 1 from `from` to `to` with that
// promotion letter, or nullptr.
MoveEntry* Listed(int from, int to, char promotionLetter) {
  MoveEntry* entry = FindListedMove(1, from, to, promotionLetter);
  if (entry && !ListIsLegal && !LeavesKingSafe(entry)) return nullptr;
  return entry;
}

bool OwnPawnOn(int square) {
  return (Board.pieceSets[Board.sideToMove][Pawn] & SquareBit[square]) != 0;
}

MoveEntry* ReportAmbiguous(const char* text, const char* clean) {
  std::printf("Ambiguous move: %s %s\n", text, clean);
  DrawBoard();
  return nullptr;
}

MoveEntry* Castling(const char* clean) {
  const bool kingSide = !std::strcmp(clean, "O-O") || !std::strcmp(clean, "o-o") || !std::strcmp(clean, "0-0");
  const bool queenSide =
      !std::strcmp(clean, "O-O-O") || !std::strcmp(clean, "o-o-o") || !std::strcmp(clean, "0-0-0");
  if (!kingSide && !queenSide) return nullptr;
  const int from = Board.sideToMove == White ? 4 : 60;
  MoveEntry* entry = Listed(from, kingSide ? from + 2 : from - 2, ' ');
  // A rook or queen on the king's square could make the same step; castling
  // text never names it.
  return entry && (entry->move & CastleFlag) ? entry : nullptr;
}

// e4, e8Q: the pawn one step behind the destination, else a double step.
MoveEntry* PawnAdvance(const char* s) {
  const int forward = Board.sideToMove == White ? 8 : -8;
  const int to = SquareAt(s);
  const int stepBack = to - forward;
  if (stepBack < 1 || stepBack > 63) return nullptr;
  if (OwnPawnOn(stepBack)) return Listed(stepBack, to, s[2] ? s[2] : ' ');
  const int origin = to - 2 * forward;
  if (origin < 1 || origin > 63 || !OwnPawnOn(origin)) return nullptr;
  return Listed(origin, to, ' ');
}

// exd5 (cleaned ed5), exd8=Q (ed8Q). Only a pawn of the side on the named
// file captures this way: a king or bishop one diagonal step behind the
// destination, or a pawn stepping straight ahead (bb5), is not what the
// text says.
MoveEntry* PawnCapture(const char* s, int length) {
  const int fromFile = s[0] - 'a', to = SquareAt(s + 1);
  if (fromFile - FileOf(to) != 1 && FileOf(to) - fromFile != 1) return nullptr;
  const int originRank = RankOf(to) - (Board.sideToMove == White ? 1 : -1);
  if (originRank < 0 || originRank > 7) return nullptr;
  const int origin = originRank * 8 + fromFile;
  if (!OwnPawnOn(origin)) return nullptr;
  return Listed(origin, to, length == 4 ? s[3] : ' ');
}

// ed, exd (cleaned ed), edQ: a capture named by the two files alone. The
// destination is whatever one pawn of the first file can take on the
// second, en passant included.
MoveEntry* FileCapture(const char* text, const char* s, int length) {
  const int side = Board.sideToMove;
  const int fromFile = s[0] - 'a', toFile = s[1] - 'a';
  if (fromFile - toFile != 1 && toFile - fromFile != 1) return nullptr;
  SquareSet targets = Board.colourSets[side ^ 1];
  if (Board.epSquare >= 0) targets |= SquareBit[Board.epSquare];
  const int step = (side == White ? 8 : -8) + (toFile - fromFile);
  int found = 0, origin = NoSquare;
  for (SquareSet pawns = Board.pieceSets[side][Pawn] & FileMask[fromFile]; pawns;) {
    const int pawn = PopFirstSquare(pawns);
    const int to = pawn + step;
    if (to >= 0 && to <= 63 && (targets & SquareBit[to])) {
      ++found;
      origin = pawn;
    }
  }
  if (found == 0) return nullptr;
  if (found > 1) return ReportAmbiguous(text, s);
  return Listed(origin, origin + step, length == 3 ? s[2] : ' ');
}

MoveEntry* FileLed(const char* text, const char* s, int length) {
  if (IsRankDigit(s[1]) && IsFileLetter(s[2]) && IsRankDigit(s[3]))
    return Listed(SquareAt(s), SquareAt(s + 2), length == 5 ? s[4] : ' ');
  if (IsRankDigit(s[1])) return PawnAdvance(s);
  if (IsFileLetter(s[1]) && IsRankDigit(s[2])) return PawnCapture(s, length);
  if (IsFileLetter(s[1]) && !IsDigit(s[2])) return FileCapture(text, s, length);
  return nullptr;
}

// NxB (cleaned NB): every pairing of a piece of the first kind with an
// enemy piece of the second is tried aloud.
MoveEntry* CaptureByKinds(const char* text, const char* s, int kind, int victimKind) {
  if (s[2] && !(PieceOfLetter(s[2]) && !s[3])) return nullptr;
  const int side = Board.sideToMove;
  MoveEntry* hit = nullptr;
  int hits = 0;
  for (SquareSet pieces = Board.pieceSets[side][kind]; pieces;) {
    const int from = PopFirstSquare(pieces);
    for (SquareSet victims = Board.pieceSets[side ^ 1][victimKind]; victims;) {
      const int to = PopFirstSquare(victims);
      std::printf("Trying %s: ", MoveToCoord(MakeMove(from, to)));
      MoveEntry* entry = Listed(from, to, ' ');
      std::printf(entry ? "Y  " : "N  ");
      if (entry) {
        ++hits;
        hit = entry;
      }
    }
  }
  if (hits > 1) return ReportAmbiguous(text, s);
  return hit;
}

// Nf3, Nbd2, R1e2, Pe4, Kg1 (castling when legal).
MoveEntry* PieceLed(const char* text, const char* s) {
  const int kind = PieceOfLetter(s[0]);
  if (const int victimKind = PieceOfLetter(s[1])) return CaptureByKinds(text, s, kind, victimKind);

  SquareSet candidates = Board.pieceSets[Board.sideToMove][kind];
  int to;
  if (IsRankDigit(s[1])) {
    if (!IsFileLetter(s[2]) || !IsRankDigit(s[3])) return nullptr;
    candidates &= RankMask[s[1] - '1'];
    to = SquareAt(s + 2);
  } else if (IsFileLetter(s[1]) && IsFileLetter(s[2])) {
    if (!IsRankDigit(s[3])) return nullptr;
    candidates &= FileMask[s[1] - 'a'];
    to = SquareAt(s + 2);
  } else if (IsFileLetter(s[1]) && IsRankDigit(s[2])) {
    to = SquareAt(s + 1);  // what follows the destination is not read
  } else {
    return nullptr;
  }

  MoveEntry* hit = nullptr;
  int hits = 0;
  while (candidates) {
    if (MoveEntry* entry = Listed(PopFirstSquare(candidates), to, ' ')) {
      ++hits;
      hit = entry;
    }
  }
  if (hits > 1) return ReportAmbiguous(text, s);
  return hit;
}

}  // namespace

MoveEntry* FindListedMove(int ply, int from, int to, char promotionLetter) {
  const char wanted = UpperCase(promotionLetter);
  for (MoveEntry* e = PlyList[ply]; e < PlyList[ply + 1]; ++e)
    if (MoveFrom(e->move) == from && MoveTo(e->move) == to && PieceLetters[PromoPiece(e->move)] == wanted)
      return e;
  return nullptr;
}

namespace {

MoveEntry* ParseCleanText(const char* text) {
  if (strnlen(text, WorkingSize) >= static_cast<std::size_t>(WorkingSize)) return nullptr;
  char clean[WorkingSize];
  const int length = CleanText(text, clean);
  // Annotation marks (Qh5!, e4?!) make a text no move, so that a person's
  // or a PGN file's comment on a move is never played as the move.
  if (std::strpbrk(clean, "!?")) return nullptr;

  if (MoveEntry* castle = Castling(clean)) return castle;
  if (IsFileLetter(clean[0])) return FileLed(text, clean, length);
  if (PieceOfLetter(clean[0])) return PieceLed(text, clean);
  return nullptr;
}

}  // namespace

MoveEntry* ParseMoveText(const char* text) {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  ListIsLegal = true;
  return ParseCleanText(text);
}

MoveEntry* ParseMoveTextToPlay(const char* text) {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  ListIsLegal = false;
  MoveEntry* entry = ParseCleanText(text);
  ListIsLegal = true;
  return entry;
}
