# The two commands of the README: `make play` and `make test`.
PRESET ?= release
BUILD  := build/$(PRESET)
TESSERA := $(BUILD)/apps/tessera/tessera
# Parallel jobs of the build and of ctest alike (`make test JOBS=4` on a shared machine).
JOBS   ?= $(shell nproc)

.PHONY: play test deps configure build sanitize bench clean

play: build
	$(TESSERA)

test: build
	ctest --preset $(PRESET) -j$(JOBS)
	$(TESSERA) check

deps:
	@scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j$(JOBS)

# The engine and its tests under the address and undefined-behaviour sanitisers.
sanitize: deps
	@[ -f build/asan/build.ninja ] || cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan -j$(JOBS)

bench: build
	$(BUILD)/bench/frame_bench

clean:
	rm -rf build
