# The two commands of the README: `make play` and `make test`; `make web` and `make web-test` for the browser.
PRESET ?= release
BUILD  := build/$(PRESET)
TESSERA := $(BUILD)/apps/tessera/tessera
# Parallel jobs of the build and of ctest alike (`make test JOBS=4` on a shared machine).
JOBS   ?= $(shell nproc)

.PHONY: play test deps configure build sanitize bench clean web-deps web-configure web web-test web-serve web-shot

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

# The WebAssembly build (build/web): dependencies from Debian's source packages into a cache outside the
# checkout, the page and the node app, the test programs under node, then the native and the web runs
# compared byte for byte.
WEB := build/web
WEB_PORT ?= 8080

web-deps:
	@scripts/install-deps.sh --web
	@JOBS=$(JOBS) scripts/build-web-deps.sh >/dev/null

web-configure: web-deps
	@prefix=$$(JOBS=$(JOBS) scripts/build-web-deps.sh 2>/dev/null) && \
	if [ ! -f $(WEB)/build.ninja ]; then TESSERA_WEB_PREFIX=$$prefix cmake --preset web; \
	elif ! grep -qx "TESSERA_WEB_PREFIX:PATH=$$prefix" $(WEB)/CMakeCache.txt; then cmake $(WEB) -DTESSERA_WEB_PREFIX=$$prefix; fi

web: web-configure
	cmake --build --preset web -j$(JOBS)

web-test: web build
	ctest --preset web -j$(JOBS)
	scripts/web-parity.sh $(TESSERA) $(WEB)/tessera-node.js
	scripts/web-shot.py --web $(WEB)

# The page in headless Chromium: stage 1 photographed and checked as the native picture is, the letter box
# of a desktop window, a finger's cut that wins, the save kept across a reload (build/web/web-shot*.png).
web-shot: web
	scripts/web-shot.py --web $(WEB)

web-serve: web
	@echo "serving $(WEB) on http://localhost:$(WEB_PORT)/tessera.html"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB) $(WEB_PORT)

clean:
	rm -rf build
