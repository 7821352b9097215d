# The commands of the README: `make test`, `make demo`, `make install`
# (PREFIX, DESTDIR), `make package`, `make screenshots` and `make fuzz`;
# `.ci/run` adds `make sanitize`. `./setup.sh demo|test` installs what they
# need on Debian first.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Extra CMake settings, e.g. the developer warnings as .ci/run asks for them:
#   make test CMAKE_ARGS="-DZARVO_DEVELOPER_WARNINGS=ON -DZARVO_WERROR=ON"
# They are kept in the build directory's cache for later runs.
CMAKE_ARGS ?=
# The suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD ?= $(BUILD)/sanitize
# The fuzz targets (clang's libFuzzer); `make test` runs each for a few
# seconds, `make fuzz` for FUZZ_SECONDS.
FUZZ_BUILD ?= $(BUILD)/fuzz
FUZZ_SECONDS ?= 600
# Halt at the first report of either sanitizer, leaks included, with a status
# that no program of ours uses.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=86 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86

# What the build needs is checked first, by setup.sh (which installs it on
# Debian); `make test` and `make sanitize` need the tests' tools as well.
NEEDS = build
test sanitize: NEEDS = test
test: TEST_OPTION = -DZARVO_TESTS=ON
# The tests run `make install`, `make package` and `make demo` on the tree
# `make test` has built: BUILT=1 takes it as it stands, so no test relinks a
# program that another test is running.
BUILT ?=
BUILD_FIRST = $(if $(BUILT),,build)

.PHONY: all build test demo bench install package screenshots sanitize fuzzers fuzz cross clean

all: build

build:
	@sh setup.sh --check $(NEEDS)
	cmake -S . -B $(BUILD) $(TEST_OPTION) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

test: build fuzzers
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	sh tests/fuzz/run-fuzz.sh $(FUZZ_BUILD) 3 $(JOBS)

demo: $(BUILD_FIRST)
	sh tests/demo/run-demo.sh $(BUILD)

install: $(BUILD_FIRST)
	cmake --install $(BUILD) --prefix $(PREFIX)

package: $(BUILD_FIRST)
	cd $(BUILD) && cpack

screenshots: build
	python3 tests/screenshots/make-screenshots.py tests/screenshots $(BUILD)

bench: build
	sh tests/bench/run-bench.sh $(BUILD)

# Another target's build and tests in $(BUILD)/TARGET: TARGET=arm64 or armhf
# (under qemu-user), i386, or clang-libc++; installs what the target needs.
cross:
	JOBS=$(JOBS) CMAKE_ARGS="$(CMAKE_ARGS)" sh tests/cross/run-cross.sh $(TARGET) $(BUILD)/$(TARGET)

# Debug: a sanitized optimised build takes three times as long to compile.
sanitize:
	@sh setup.sh --check $(NEEDS)
	cmake -S . -B $(SANITIZE_BUILD) -DZARVO_SANITIZE=ON -DZARVO_TESTS=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

fuzzers:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DZARVO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)

fuzz: fuzzers
	sh tests/fuzz/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD)
