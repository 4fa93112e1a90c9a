# Installing the program like a game on Debian, and the .deb package.
#
#   cmake --install BUILD [--prefix P]   the program, tarvokchess.6, the book
#   cd BUILD && cpack -G DEB             tarvokchess_VERSION_ARCH.deb
#
# The program goes to bin/, or with TARVOK_GAMES_LAYOUT to games/ (the GNU
# and Debian place for games: /usr/games); the manual page to
# share/man/man6; a book compiled at build time from TARVOK_BOOK_PGN to
# share/games/tarvokchess/book.dat, where the program looks for it.
option(TARVOK_GAMES_LAYOUT "Install the program into games/ instead of bin/" OFF)
set(TARVOK_BOOK_PGN "" CACHE FILEPATH "A PGN file to compile into the installed opening book (none: no book)")

if(TARVOK_GAMES_LAYOUT)
  set(TARVOK_INSTALL_PROGRAM_DIR games)
else()
  set(TARVOK_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS tarvokchess RUNTIME DESTINATION ${TARVOK_INSTALL_PROGRAM_DIR})

# Debian compresses its manual pages; man reads both forms.
set(manual_page ${CMAKE_SOURCE_DIR}/packaging/tarvokchess.6)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tarvokchess.6.gz
                     COMMAND ${GZIP_PROGRAM} -9nc ${manual_page} > ${CMAKE_BINARY_DIR}/tarvokchess.6.gz
                     DEPENDS ${manual_page} VERBATIM)
  add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/tarvokchess.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/tarvokchess.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The book is compiled by the program just built, with its own book add.
if(TARVOK_BOOK_PGN)
  get_filename_component(book_pgn "${TARVOK_BOOK_PGN}" ABSOLUTE)
  set(book_dir ${CMAKE_BINARY_DIR}/installed-book)
  add_custom_command(OUTPUT ${book_dir}/book.dat
                     COMMAND ${CMAKE_COMMAND} -E rm -f ${book_dir}/book.dat
                     COMMAND sh -c "printf 'book add %s\\nquit\\n' \"$1\" | \"$2\" -e > book.log" sh ${book_pgn}
                             $<TARGET_FILE:tarvokchess>
                     COMMAND ${CMAKE_COMMAND} -E cat book.log
                     WORKING_DIRECTORY ${book_dir}
                     DEPENDS tarvokchess ${book_pgn} VERBATIM)
  file(MAKE_DIRECTORY ${book_dir})
  add_custom_target(installed_book ALL DEPENDS ${book_dir}/book.dat)
  install(FILES ${book_dir}/book.dat DESTINATION ${TARVOK_BOOK_DIR})
endif()

set(CPACK_PACKAGE_NAME tarvokchess)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarvok Chess developers <bugs@tarvokchess.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess program for the text terminal and xboard")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tarvok Chess plays chess at a prompt in a text terminal, with line
editing, history and help for every command, and as an engine for
graphical front ends such as xboard over the xboard protocol.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies (libc, libstdc++, libedit) as dpkg-shlibdeps finds them
# in the program; without it (no dpkg-dev) the package names none.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package installs where the build was configured to install, so that
# the book search path compiled into the program matches it.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)
include(CPack)
