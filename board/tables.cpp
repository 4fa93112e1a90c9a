#include "board/tables.h"

#include <cstdlib>
#include <cstring>

namespace {

bool OnBoard(int rank, int file) { return rank >= 0 && rank < 8 && file >= 0 && file < 8; }

void FillLeadingZeros() {
  LeadingZeros16[0] = 0;
  for (int k = 15; k >= 0; --k)
    for (int x = 1 << (15 - k); x < (1 << (16 - k)); ++x) LeadingZeros16[x] = static_cast<std::uint8_t>(k);
}

void FillBitsIn16() {
  BitsIn16[0] = 0;
  BitsIn16[1] = 1;
  for (int e = 2; e <= 32768; e *= 2)
    for (int x = 0; x < e; ++x) BitsIn16[e + x] = static_cast<std::uint8_t>(BitsIn16[x] + 1);
}

struct Step {
  int rank, file;
};
constexpr Step KnightSteps[] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};

SquareSet StepsFrom(int s, const int* directions, int count, bool slides) {
  SquareSet set = 0;
  for (int i = 0; i < count; ++i) {
    int d = directions[i];
    int r = RankOf(s) + DirectionRankStep[d], f = FileOf(s) + DirectionFileStep[d];
    while (OnBoard(r, f)) {
      set |= SquareBit[r * 8 + f];
      if (!slides) break;
      r += DirectionRankStep[d];
      f += DirectionFileStep[d];
    }
  }
  return set;
}

void FillStepTargets() {
  static constexpr int WhitePawnCaptures[] = {NorthWest, NorthEast};
  static constexpr int BlackPawnCaptures[] = {SouthEast, SouthWest};
  static constexpr int Diagonals[] = {SouthWest, SouthEast, NorthWest, NorthEast};
  static constexpr int Straights[] = {South, West, East, North};
  static constexpr int All[] = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int s = 0; s < 64; ++s) {
    StepTargets[Empty][s] = 0;
    StepTargets[Pawn][s] = StepsFrom(s, WhitePawnCaptures, 2, false);
    SquareSet knight = 0;
    for (const Step& st : KnightSteps)
      if (OnBoard(RankOf(s) + st.rank, FileOf(s) + st.file)) knight |= SquareBit[s + 8 * st.rank + st.file];
    StepTargets[Knight][s] = knight;
    StepTargets[Bishop][s] = StepsFrom(s, Diagonals, 4, true);
    StepTargets[Rook][s] = StepsFrom(s, Straights, 4, true);
    StepTargets[Queen][s] = StepsFrom(s, All, 8, true);
    StepTargets[King][s] = StepsFrom(s, All, 8, false);
    StepTargets[BlackPawnPattern][s] = StepsFrom(s, BlackPawnCaptures, 2, false);
  }
}

// Walks every ray from every square once: DirectionRay and DirectionOf, and
// PathTo as the squares walked so far.
void FillLines() {
  std::memset(PathTo, 0, sizeof PathTo);
  for (int a = 0; a < 64; ++a)
    for (int b = 0; b < 64; ++b) DirectionOf[a][b] = -1;
  for (int s = 0; s < 64; ++s)
    for (int d = 0; d < 8; ++d) {
      SquareSet ray = 0;
      int r = RankOf(s) + DirectionRankStep[d], f = FileOf(s) + DirectionFileStep[d];
      while (OnBoard(r, f)) {
        const int t = r * 8 + f;
        ray |= SquareBit[t];
        PathTo[s][t] = ray;
        DirectionOf[s][t] = static_cast<std::int16_t>(d);
        r += DirectionRankStep[d];
        f += DirectionFileStep[d];
      }
      DirectionRay[s][d] = ray;
    }
}

void FillRankAndFileMasks() {
  for (int r = 0; r < 8; ++r) RankMask[r] = SquareSet{0xff} << (8 * (7 - r));
  for (int f = 0; f < 8; ++f) FileMask[f] = SquareSet{0x0101010101010101} << (7 - f);
}

void FillPassedPawnZones() {
  for (int s = 0; s < 64; ++s) {
    const int ahead[2] = {North, South};
    for (int c = 0; c < 2; ++c) {
      SquareSet zone = DirectionRay[s][ahead[c]];
      if (FileOf(s) > 0) zone |= DirectionRay[s - 1][ahead[c]];
      if (FileOf(s) < 7) zone |= DirectionRay[s + 1][ahead[c]];
      PassedPawnZone[c][s] = zone;
    }
  }
}

void FillNeighbourFiles() {
  for (int f = 0; f < 8; ++f) {
    NeighbourFiles[f] = 0;
    if (f > 0) NeighbourFiles[f] |= FileMask[f - 1];
    if (f < 7) NeighbourFiles[f] |= FileMask[f + 1];
  }
}

// A king catches a pawn on rank r when it stands within the square whose
// side runs from the pawn to its promotion square: for each square j of the
// pawn's rank within reach, j and everything ahead of it on j's file.
void FillPawnRaceZones() {
  std::memset(PawnRaceZone, 0, sizeof PawnRaceZone);
  for (int s = 0; s < 64; ++s) {
    int r = RankOf(s);
    const int reach[2] = {7 - r, r};
    const int lastRank[2] = {7, 0};
    for (int c = 0; c < 2; ++c)
      for (int j = r * 8; j < r * 8 + 8; ++j)
        if (std::abs(FileOf(j) - FileOf(s)) <= reach[c])
          PawnRaceZone[c][s] |= SquareBit[j] | PathTo[j][lastRank[c] * 8 + FileOf(j)];
  }
  for (int f = 0; f < 8; ++f) {
    PawnRaceZone[White][8 + f] = PawnRaceZone[White][16 + f];
    PawnRaceZone[Black][48 + f] = PawnRaceZone[Black][40 + f];
  }
}

// One line through a square: its squares in pattern order (the pattern's top
// bit is squares[0]) and the square's position among them.
struct Line {
  int squares[8];
  int length;
  int position;
};

Line RankLine(int s) {
  Line line{{}, 8, FileOf(s)};
  for (int i = 0; i < 8; ++i) line.squares[i] = RankOf(s) * 8 + i;
  return line;
}

Line FileLine(int s) {
  Line line{{}, 8, RankOf(s)};
  for (int i = 0; i < 8; ++i) line.squares[i] = i * 8 + FileOf(s);
  return line;
}

// Walks from the square back to the line's start and then forwards along d.
Line DiagonalLine(int s, int backward, int forward) {
  int start = s;
  int position = 0;
  while (DirectionRay[start][backward]) {
    start += 8 * DirectionRankStep[backward] + DirectionFileStep[backward];
    ++position;
  }
  Line line{{}, 0, position};
  for (int sq = start;;) {
    line.squares[line.length++] = sq;
    if (!DirectionRay[sq][forward]) break;
    sq += 8 * DirectionRankStep[forward] + DirectionFileStep[forward];
  }
  return line;
}

// Entry [s][q]: from s's position along the line both ways, up to and
// including the first square whose bit is set in the line pattern p = q << 1
// (the last square's bit clear: it stops nothing). Only the pattern bits of
// the line's own length count.
void FillLineAttacks(SquareSet table[64][64], Line (*lineOf)(int)) {
  for (int s = 0; s < 64; ++s) {
    Line line = lineOf(s);
    for (int q = 0; q < 64; ++q) {
      const int p = q << 1;
      auto blocked = [&](int i) { return (p >> (line.length - 1 - i)) & 1; };
      SquareSet set = 0;
      for (int i = line.position + 1; i < line.length; ++i) {
        set |= SquareBit[line.squares[i]];
        if (blocked(i)) break;
      }
      for (int i = line.position - 1; i >= 0; --i) {
        set |= SquareBit[line.squares[i]];
        if (blocked(i)) break;
      }
      table[s][q] = set;
    }
  }
}

Line A1H8Line(int s) { return DiagonalLine(s, SouthWest, NorthEast); }
Line A8H1Line(int s) { return DiagonalLine(s, NorthWest, SouthEast); }

void FillSliderTables() {
  FillLineAttacks(RankAttacks, RankLine);
  FillLineAttacks(FileAttacks, FileLine);
  FillLineAttacks(DiagAttacks, A1H8Line);
  FillLineAttacks(AntiDiagAttacks, A8H1Line);
}

void FillDistances() {
  for (int a = 0; a < 64; ++a) {
    for (int d = 0; d < 8; ++d) WithinDistance[a][d] = 0;
    for (int b = 0; b < 64; ++b) {
      int dr = std::abs(RankOf(a) - RankOf(b)), df = std::abs(FileOf(a) - FileOf(b));
      int king = dr > df ? dr : df;
      KingDistance[a][b] = static_cast<std::int16_t>(king);
      ManhattanDistance[a][b] = static_cast<std::int16_t>(dr + df);
      WithinDistance[a][king] |= SquareBit[b];
    }
    for (int d = 1; d < 8; ++d) WithinDistance[a][d] |= WithinDistance[a][d - 1];
  }
}

}  // namespace

void InitialiseTables() {
  FillLeadingZeros();
  // SquareBit and SquareClearMask are constexpr (board.h).
  FillStepTargets();
  FillLines();
  FillRankAndFileMasks();
  FillPassedPawnZones();
  FillNeighbourFiles();
  FillPawnRaceZones();
  FillBitsIn16();
  FillSliderTables();
  FillDistances();
}

void SetBoardMasks() {
  HalfOfBoard[White] = RankMask[0] | RankMask[1] | RankMask[2] | RankMask[3];
  HalfOfBoard[Black] = RankMask[4] | RankMask[5] | RankMask[6] | RankMask[7];
  WingFiles[0] = FileMask[4] | FileMask[5] | FileMask[6] | FileMask[7];
  WingFiles[1] = FileMask[0] | FileMask[1] | FileMask[2] | FileMask[3];
  EdgeSquares = RankMask[0] | RankMask[7] | FileMask[0] | FileMask[7];
  CentreBlock = (RankMask[2] | RankMask[3] | RankMask[4] | RankMask[5]) &
                (FileMask[2] | FileMask[3] | FileMask[4] | FileMask[5]);
}
