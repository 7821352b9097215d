# The commands of the README: `make test`, `make demo`, `make install`
# (PREFIX, DESTDIR), `make package` and `make screenshots`.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Extra CMake settings, e.g. the developer warnings as .ci/run asks for them:
#   make test CMAKE_ARGS="-DZARVO_DEVELOPER_WARNINGS=ON -DZARVO_WERROR=ON"
# They are kept in the build directory's cache for later runs.
CMAKE_ARGS ?=

.PHONY: all build test demo bench install package screenshots clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	sh tests/demo/run-demo.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack

screenshots: build
	python3 tests/screenshots/make-screenshots.py tests/screenshots $(BUILD)

bench: build
	sh tests/bench/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
