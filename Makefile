# The release program, built through the CMake build, for the tools that
# expect a makefile at the root (the frameworks that test engines at scale
# build them so):
#
#   make                        the program at ./tarvokchess
#   make EXE=out/tarvokchess    the program at out/tarvokchess
#   make CXX=clang++            built with that compiler (CXX from the
#                               environment counts too)
#   make clean                  removes the build directory and every program
#                               it put somewhere
#
# Each compiler has a build directory of its own under build-make/, since a
# CMake build directory stays with the compiler it was configured with; a
# second make only rebuilds what changed. JOBS (default 4) is how many
# compilers run at once.

EXE ?= tarvokchess
JOBS ?= 4

ifeq ($(origin CXX),default)
  COMPILER := default
  COMPILER_SETTING :=
else
  COMPILER := $(subst /,_,$(CXX))
  COMPILER_SETTING := -DCMAKE_CXX_COMPILER=$(CXX)
endif
BUILD := build-make/$(COMPILER)
# The programs copied out of the build directories and the directories made
# for them, for make clean.
BUILT_LIST := build-make/programs
MADE_DIRS := build-make/directories

.PHONY: all clean

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARVOK_TESTS=OFF $(COMPILER_SETTING)
	cmake --build $(BUILD) --target tarvokchess --parallel $(JOBS)
	@if [ "$(BUILD)/tarvokchess" -ef "$(EXE)" ]; then :; else \
	  dir="$(abspath $(dir $(EXE)))"; top="$$dir"; \
	  if [ ! -d "$$dir" ]; then \
	    while [ ! -d "$$(dirname "$$top")" ]; do top="$$(dirname "$$top")"; done; \
	    mkdir -p "$$dir" && echo "$$top" >> $(MADE_DIRS); fi && \
	  cp -f "$(BUILD)/tarvokchess" "$(EXE)" && \
	  echo "$(abspath $(EXE))" >> $(BUILT_LIST) && echo "built $(EXE)"; fi

clean:
	@if [ -f $(BUILT_LIST) ]; then sort -u $(BUILT_LIST) | while read -r program; do rm -f "$$program"; done; fi
	@if [ -f $(MADE_DIRS) ]; then sort -u $(MADE_DIRS) | while read -r dir; do \
	  [ -d "$$dir" ] && find "$$dir" -depth -type d -empty -delete; done; true; fi
	rm -f "$(EXE)"
	rm -rf build-make
