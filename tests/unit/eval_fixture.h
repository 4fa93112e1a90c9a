// Helpers for the evaluation tests: the pawn tables, the search-start state
// the evaluation reads, FEN text of the board and of its mirror image, and
// positions from random games.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/makemove.h"
#include "board_fixture.h"
#include "eval/evaluate.h"
#include "eval/king.h"
#include "eval/pawn_hash.h"
#include "eval/pawns.h"
#include "eval/pieces.h"

// The program allocates the pawn tables at start-up; the tests do it here.
inline void EnsureEvalReady() {
  EnsureBoardReady();
  for (PawnHashEntry*& table : PawnHashTable)
    if (table == nullptr) table = static_cast<PawnHashEntry*>(std::calloc(PawnHashEntries, sizeof(PawnHashEntry)));
}

// What Iterate sets before every search: the learned margins and the counts
// of pawns and other men on the board at the root.
inline void StartSearchHere() {
  EnsureEvalReady();
  Lazy[White] = Lazy[Black] = 150;
  MaxPosnScore[White] = MaxPosnScore[Black] = 150;
  const int pawns = CountSquares(Board.pieceSets[White][Pawn] | Board.pieceSets[Black][Pawn]);
  RootPawnCount = static_cast<std::int16_t>(pawns);
  RootPieceCount = static_cast<std::int16_t>(CountSquares(Board.occupied) - pawns);
  EvalCount = FullEvalCount = 0;
}

// Sets up the position as a search would start from it. Fixtures must be
// positions a game could reach.
inline void SetSearchRoot(const char* fen) {
  EnsureEvalReady();
  EXPECT_EQ(SetPosition(fen), 0) << fen;
  EXPECT_TRUE(PositionIsValid()) << fen;
  StartSearchHere();
}

// The full-window evaluation of a position for its side to move.
inline int FullEval(const char* fen) {
  SetSearchRoot(fen);
  return EvaluatePosition(-32767, 32767);
}

// What the display runs before the piece terms, so that each term can be
// read on its own: phase, attack sets, pins, hung pieces, pawns and kings.
inline void PrepareTerms() {
  Phase = PhaseOfMaterial();
  BuildAttackSets();
  FindPinnedPieces();
  for (int c = White; c <= Black; ++c) {
    HungCount[c] = CountHungPieces(c);
    const SquareSet* sets = Board.pieceSets[c];
    NonPawnSet[c] = sets[Knight] | sets[Bishop] | sets[Rook] | sets[Queen];
  }
  ScorePawns(White);
  ScorePawns(Black);
}

// ---------------------------------------------------------------- FEN text
// The four position fields of the current board.
inline std::string FenOfBoard() {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const int s = rank * 8 + file;
      const int type = PieceOn[s];
      if (type == Empty) {
        ++empty;
        continue;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += (Board.colourSets[White] & SquareBit[s]) ? PieceLetters[type] : PieceLettersLower[type];
    }
    if (empty) fen += static_cast<char>('0' + empty);
    if (rank) fen += '/';
  }
  fen += Board.sideToMove == White ? " w " : " b ";
  const int rights = Board.castleRights;
  if (rights & WhiteKingside) fen += 'K';
  if (rights & WhiteQueenside) fen += 'Q';
  if (rights & BlackKingside) fen += 'k';
  if (rights & BlackQueenside) fen += 'q';
  if (!rights) fen += '-';
  fen += ' ';
  fen += Board.epSquare >= 0 ? SquareName[Board.epSquare] : "-";
  return fen;
}

// The mirror image: ranks flipped, colours swapped, the other side to move,
// castling rights and en-passant square mirrored.
inline std::string MirrorFen(const std::string& fen) {
  auto otherCase = [](char c) {
    return std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                       : static_cast<char>(std::toupper(c));
  };
  const std::size_t placementEnd = fen.find(' ');
  std::vector<std::string> ranks;
  std::string rank;
  for (std::size_t i = 0; i < placementEnd; ++i) {
    if (fen[i] == '/') {
      ranks.push_back(rank);
      rank.clear();
    } else {
      rank += otherCase(fen[i]);
    }
  }
  ranks.push_back(rank);
  std::string mirrored;
  for (std::size_t r = ranks.size(); r-- > 0;) mirrored += ranks[r] + (r ? "/" : "");

  const char side = fen[placementEnd + 1];
  mirrored += side == 'w' ? " b " : " w ";
  const std::size_t rightsStart = placementEnd + 3;
  const std::size_t rightsEnd = fen.find(' ', rightsStart);
  const std::string rights = fen.substr(rightsStart, rightsEnd - rightsStart);
  std::string swapped;
  for (char want : {'K', 'Q', 'k', 'q'})
    if (rights.find(otherCase(want)) != std::string::npos) swapped += want;
  mirrored += swapped.empty() ? "-" : swapped;
  mirrored += ' ';
  const std::string ep = fen.substr(rightsEnd + 1, 2);
  if (ep[0] == '-') mirrored += '-';
  else mirrored += std::string{ep[0], static_cast<char>('1' + '8' - ep[1])};
  return mirrored;
}

// ------------------------------------------------------------ random games
// Positions met along random legal games from each start, every `every`-th
// ply, up to `plies` plies a game.
inline std::vector<std::string> RandomGamePositions(const std::vector<const char*>& starts, int gamesPerStart,
                                                    int plies, int every, unsigned seed) {
  EnsureEvalReady();
  std::mt19937 random(seed);
  std::vector<std::string> positions;
  for (const char* start : starts)
    for (int game = 0; game < gamesPerStart; ++game) {
      SetPosition(start);
      for (int ply = 0; ply < plies; ++ply) {
        if (ply % every == 0) positions.push_back(FenOfBoard());
        PlyList[2] = PlyList[1];
        GenerateMoves(1);
        RemoveIllegalMoves(1);
        const std::vector<Move> legal = MovesOfPly(1);
        if (legal.empty()) break;
        Move m = legal[random() % legal.size()];
        PlayMove(Board.sideToMove, &m);
        // Keep the history short: the positions are read back from text.
        if (HistoryTop > 200) ResetHistory();
      }
    }
  return positions;
}
