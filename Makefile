# The commands of the README: `make test`, `make demo`, `make bench`,
# `make fuzz`; `.ci/run` adds `make sanitize`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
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

.PHONY: all build test demo bench sanitize fuzzers fuzz clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build fuzzers
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	sh tests/fuzz/run-fuzz.sh $(FUZZ_BUILD) 3 $(JOBS)

demo: build
	sh tests/demo/run-demo.sh $(BUILD)

bench: build
	sh tests/bench/run-bench.sh $(BUILD)

# Debug: a sanitized optimised build takes three times as long to compile.
$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DZARVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

sanitize: $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/CMakeCache.txt:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DZARVO_FUZZ=ON

fuzzers: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)

fuzz: fuzzers
	sh tests/fuzz/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD)
