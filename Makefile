# Front door of the project. `make play` and `make test` are the whole set-up on a fresh Debian machine.
JOBS ?= $(shell nproc)
# Quiet the nested makes of the CMake build.
export GNUMAKEFLAGS := --no-print-directory
BUILD ?= build/release
SAN_BUILD ?= build/sanitize
# ON makes every compiler warning an error (CI sets it in the environment); off for players' machines.
CRADLEWICK_WARNINGS_AS_ERRORS ?= OFF
WARNINGS := -DCRADLEWICK_WARNINGS_AS_ERRORS=$(CRADLEWICK_WARNINGS_AS_ERRORS)

WEB_BUILD ?= build/web/release
WEB_PORT ?= 8000
# The browser build's tools want this in every emcc call (scripts/web/).
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: help deps configure play test bench sanitize fuzz clean economy screenshots web web-deps web-test web-serve web-pictures

# A bare `make` only says what there is.
help:
	@echo "make play      install what is missing, build, start the game (ARGS=\"...\" passes options)"
	@echo "make test      install what is missing, build, run the whole test suite"
	@echo "make sanitize  the test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
	@echo "make fuzz      every fuzz target for FUZZ_SECONDS (60) each, from tests/fuzz/corpus/ (clang, libFuzzer)"
	@echo "make bench     every benchmark, then each figure beside its goal (docs/performance.md)"
	@echo "make economy   a 60-minute bot game drawn as docs/economy.png"
	@echo "make screenshots  the README's pictures of the game (docs/window-*.png), drawn offscreen"
	@echo "make web       the browser build into build/web/: the page (build/web/release/page/), the headless game and the suites"
	@echo "make web-serve serve the page on http://127.0.0.1:8000/ (WEB_PORT=...)"
	@echo "make web-test  the suites in wasm under node, the same game as the desktop's, the page in headless Chromium"
	@echo "make web-pictures  the page's phone view from headless Chromium into docs/web-*.png"
	@echo "make clean     remove build/"

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WARNINGS) >/dev/null

play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target cradlewick
	@$(BUILD)/src/app/cradlewick $(ARGS)

test: configure
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every benchmark, then each figure of docs/performance.md beside its goal (scripts/bench/goals). The
# JSON of each part goes to build/bench/. BENCH_PIN prefixes the timed runs, e.g.
# BENCH_PIN="nice -n -20 taskset -c 3"; the window's frames run on two cores of their own (RENDER_PIN).
# A part that cannot run here (no OpenGL, no valgrind) says so and its figures read "not measured".
BENCH_OUT ?= build/bench
BENCH_PIN ?=
RENDER_PIN ?= env LP_NUM_THREADS=2 taskset -c 0,1
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target cradlewick_bench cradlewick_render_bench
	@mkdir -p $(BENCH_OUT) && rm -f $(BENCH_OUT)/*.json
	@$(BENCH_PIN) $(BUILD)/bench/cradlewick_bench --benchmark_filter=-LongGame --benchmark_min_warmup_time=0.1 \
		--benchmark_out=$(BENCH_OUT)/engine.json
	@echo "make bench: the long headless game alone, for its peak memory"
	@$(BENCH_PIN) $(BUILD)/bench/cradlewick_bench --benchmark_filter=LongGame --benchmark_out=$(BENCH_OUT)/long-game.json
	@$(RENDER_PIN) $(BUILD)/bench/cradlewick_render_bench --benchmark_out=$(BENCH_OUT)/window.json \
		|| echo "make bench: the window's benchmark did not run (no OpenGL 3.3 context?)"
	@if command -v valgrind >/dev/null; then \
		scripts/bench/instructions $(BUILD)/bench/cradlewick_bench --filter 'BM_BusyFrame/' \
			--function '*TimedBusyFrame*' --name BusyFrameInstructions \
			--out $(BENCH_OUT)/busy-frame-instructions.json --profile $(BENCH_OUT)/busy-frame.callgrind; \
		scripts/bench/instructions $(BUILD)/bench/cradlewick_bench --filter 'BM_HospitalTwentyMothersWalking' \
			--function 'Engine::World::Frame(float)' --name TwentyMothersInstructions \
			--out $(BENCH_OUT)/twenty-mothers-instructions.json --profile $(BENCH_OUT)/twenty-mothers.callgrind; \
	else echo "make bench: no valgrind: the instruction counts are not measured"; fi
	@scripts/bench/goals $(BENCH_OUT)/*.json

sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCRADLEWICK_SANITIZE=ON $(WARNINGS) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target cradlewick_tests
	@cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# The fuzz targets (fuzz/), each run for FUZZ_SECONDS from its seeds in tests/fuzz/corpus/<target>/; what
# it finds new goes to build/fuzz/corpus/, an input that fails to build/fuzz/findings/ (and stops the run).
FUZZ_BUILD ?= build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := level_file input_script saved_record texts collector_answer
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCRADLEWICK_FUZZ=ON $(WARNINGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target cradlewick_fuzz
	@mkdir -p $(FUZZ_BUILD)/findings
	@for target in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$target; \
		echo "make fuzz: $$target for $(FUZZ_SECONDS) s"; \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		$(FUZZ_BUILD)/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/findings/$$target- \
			$(FUZZ_BUILD)/corpus/$$target tests/fuzz/corpus/$$target 2>$(FUZZ_BUILD)/$$target.log \
			|| { tail -n 40 $(FUZZ_BUILD)/$$target.log; exit 1; }; \
		grep '^Done' $(FUZZ_BUILD)/$$target.log; \
	done

clean:
	rm -rf build

# The README's pictures, from seeded bot games drawn offscreen (scripts/screenshots).
screenshots: configure
	@cmake --build $(BUILD) -j $(JOBS) --target cradlewick
	@scripts/screenshots $(BUILD)/src/app/cradlewick docs

# A 60-minute autoplay game on a fresh store, its timeline drawn as docs/economy.png (gnuplot).
economy: configure
	@cmake --build $(BUILD) -j $(JOBS) --target cradlewick
	@rm -rf build/economy && mkdir -p build/economy
	@$(BUILD)/src/app/cradlewick --headless --autoplay --seconds 3600 --prefs build/economy/prefs.sqlite3 \
		--timeline build/economy/timeline.csv --dump-state build/economy/state.json
	@gnuplot -e "timeline='build/economy/timeline.csv'; chart='docs/economy.png'" scripts/economy-chart.gp
	@echo "docs/economy.png"

# The browser build (docs/web.md): emscripten and the libraries' sources from Debian, built into build/web/.
web-deps:
	@scripts/web/install-toolchain
	@scripts/web/fetch-sources
	@JOBS=$(JOBS) scripts/web/build-deps

web: web-deps
	@$(WEB_ENV) cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake \
		$(WARNINGS) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "make web: the page is in $(WEB_BUILD)/page/: make web-serve, then open http://127.0.0.1:$(WEB_PORT)/"
	@echo "make web: headless under node: node --no-experimental-fetch $(WEB_BUILD)/src/app/cradlewick.js --headless ..."

# A static server is all the page needs (no special headers).
web-serve: web
	@echo "make web-serve: http://127.0.0.1:$(WEB_PORT)/"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/page

# The suites in wasm, the saves in headless Chromium (IndexedDB, a restart, two tabs, a kill), the page
# there as a touch phone (scripts/web/browser-test), then one
# headless game on both builds, whose state dumps must be the same bytes.
web-test: web configure
	@scripts/web/install-toolchain --browser
	@cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)
	@scripts/web/browser-save-test $(WEB_BUILD)/tests/web
	@cmake --build $(BUILD) -j $(JOBS) --target cradlewick
	@scripts/web/browser-test $(WEB_BUILD)/page build/web/pictures
	@scripts/web/compare-headless $(BUILD)/src/app/cradlewick $(WEB_BUILD)/src/app/cradlewick.js 7 600

# The README's pictures of the page, from the browser test's phone.
web-pictures: web
	@scripts/web/install-toolchain --browser
	@scripts/web/browser-test $(WEB_BUILD)/page docs
