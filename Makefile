# A thin front to the CMake presets. Each target installs the Debian packages that it lacks.
# WERROR=ON turns warnings into errors.

WERROR ?= OFF
NEED := scripts/install-packages cmake ninja-build g++
SOURCES := $(wildcard include/*.h src/*.cpp src/*/*.h src/*/*.cpp tests/*.h tests/*.cpp \
                      bench/*.cpp example/*.c)

build = cmake --preset $(1) --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) && \
        cmake --build --preset $(1)

.PHONY: all example test bench sanitize lint format windows windows-test clean test-programs
.NOTPARALLEL:

all:
	@$(NEED)
	$(call build,release)

example: all
	@scripts/run-example build/example build/release/example/host

test-programs:
	@$(NEED) libgtest-dev libgmock-dev libbenchmark-dev
	$(call build,test)

test: test-programs
	ctest --preset test

bench: test-programs
	build/test/bench/moravel_bench

sanitize:
	@$(NEED) libgtest-dev libgmock-dev clang libclang-rt-dev
	$(call build,sanitize)
	ctest --preset sanitize

lint: all
	@$(NEED) clang-format clang-tidy
	clang-format --dry-run --Werror $(SOURCES)
	printf '%s\n' $(filter src/%.cpp,$(SOURCES)) | \
	  xargs -n 1 -P "$$(nproc)" clang-tidy --quiet -p build/release

format:
	@$(NEED) clang-format
	clang-format -i $(SOURCES)

windows:
	@$(NEED) g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32
	$(call build,windows64)
	$(call build,windows32)

windows-test: windows example
	@$(NEED) wine wine64
	scripts/check-windows

clean:
	rm -rf build
