# The install prefix decides where the program looks for its opening book.
# With the prefix /usr (the Debian package) the places are exactly Debian's:
# /usr/share/games/tarvokchess and /usr/lib/games/tarvokchess. With any
# other prefix, the prefix's share/games/tarvokchess comes first and
# Debian's places follow, so a book installed system-wide is still found.
set(TARVOK_BOOK_DIR "${CMAKE_INSTALL_DATADIR}/games/tarvokchess")
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(TARVOK_FULL_BOOK_DIR "${TARVOK_BOOK_DIR}")
else()
  set(TARVOK_FULL_BOOK_DIR "${CMAKE_INSTALL_PREFIX}/${TARVOK_BOOK_DIR}")
endif()
set(TARVOK_BOOK_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(book_files "${TARVOK_FULL_BOOK_DIR}/book.dat" "/usr/share/games/tarvokchess/book.dat"
               "/usr/lib/games/tarvokchess/book.dat")
list(REMOVE_DUPLICATES book_files)
set(TARVOK_SYSTEM_BOOK_FILES "")
foreach(file ${book_files})
  if(TARVOK_SYSTEM_BOOK_FILES)
    string(APPEND TARVOK_SYSTEM_BOOK_FILES ", ")
  endif()
  string(APPEND TARVOK_SYSTEM_BOOK_FILES "\"${file}\"")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/book/system_book_paths.h.in
               ${CMAKE_BINARY_DIR}/generated/book/system_book_paths.h @ONLY)
unset(book_files)
