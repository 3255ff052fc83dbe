# Tarnwell: `make run` starts the app, `make test` runs every test. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DTARNWELL_WERROR=ON
endif

APP := $(abspath $(BUILD_DIR))/backend/tarnwell
# The front end's build output (dist/) is compiled into the program, so it is built first.
FRONTEND_INPUTS := $(shell find frontend/src -type f 2>/dev/null) \
	frontend/index.html frontend/vite.config.ts frontend/tsconfig.json frontend/package.json backend/src/badges/badge_catalogue.json

.PHONY: all deps frontend configure build run test unit-test frontend-test e2e-test e2e-stress windows-check bench bench-frontend bench-session bench-idle bench-frames screenshots fuzz clean

all: build

deps:
	@bash scripts/bootstrap.sh

# npm ci only when node_modules is missing or the lock has changed since the last install.
frontend/node_modules/.installed: frontend/package-lock.json | deps
	@cd frontend && npm ci --no-audit --no-fund
	@touch $@

e2e/node_modules/.installed: e2e/package-lock.json | deps
	@cd e2e && npm ci --no-audit --no-fund
	@touch $@

dist/index.html: frontend/node_modules/.installed $(FRONTEND_INPUTS)
	@cd frontend && npm run build

frontend: dist/index.html

configure: deps frontend
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh $(APP)

unit-test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 300

frontend-test: frontend/node_modules/.installed
	@cd frontend && npx vitest run

# The real program in a real window: Xvfb and WebKitWebDriver are started by the suite.
e2e-test: build e2e/node_modules/.installed
	@cd e2e && TARNWELL_APP=$(APP) npm test

# The whole end-to-end suite STRESS_RUNS times in a row with every core loaded by
# stress-ng beside it (installed with the benchmark extras), logs in build/e2e-stress/.
STRESS_RUNS ?= 3
e2e-stress: build e2e/node_modules/.installed
	@bash scripts/bootstrap.sh --bench
	@bash scripts/e2e-stress.sh $(APP) $(STRESS_RUNS) $(abspath $(BUILD_DIR))/e2e-stress

# One picture per window state in build/screenshots/, each checked against its window size.
screenshots: build e2e/node_modules/.installed
	@cd e2e && TARNWELL_APP=$(APP) node screenshots.js

# Start to the first panel against the bare page load, and the built script and style sizes.
bench-frontend: build e2e/node_modules/.installed
	@cd e2e && TARNWELL_APP=$(APP) node bench/first_panel.js

# CPU of the program and its web processes while a session runs, per process, and the
# time from the Quick Start's Start click to the HUD's session look.
bench-session: build e2e/node_modules/.installed
	@cd e2e && TARNWELL_APP=$(APP) node bench/session_cpu.js

# CPU of every resting screen side by side with a bare web view showing a 1 s clock
# (window by window, medians), a command's round trip and the PSS at the first start.
bench-idle: build e2e/node_modules/.installed
	@cd e2e && TARNWELL_APP=$(APP) node bench/idle_cpu.js

# A lossless recording of the real window (ffmpeg, installed with the benchmark
# extras) while real pointer and keys walk the HUD's pulsing and covered states,
# each frame checked against the settled page; failing frames in build/bench-frames/.
bench-frames: build e2e/node_modules/.installed
	@bash scripts/bootstrap.sh --bench
	@cd e2e && TARNWELL_APP=$(APP) BUILD_DIR=$(abspath $(BUILD_DIR)) node bench/frames.js

# The Windows cross build (mingw-w64): the portable back end and the Windows probe.
windows-check: deps
	@cmake -S . -B $(BUILD_DIR)-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DTARNWELL_WINDOWS_CHECK=ON -DTARNWELL_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR)-mingw -j $(JOBS)

# Builds the program and the Windows cross build, then tests in this order: the back end's
# unit tests, the front end's, then the whole program.
test: build windows-check frontend/node_modules/.installed e2e/node_modules/.installed
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 300
	@cd frontend && npx vitest run
	@cd e2e && TARNWELL_APP=$(APP) npm test

bench:
	@bash scripts/bootstrap.sh --bench
	@cmake -S . -B $(BUILD_DIR)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWELL_TESTS=OFF -DTARNWELL_BENCH=ON >/dev/null
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	@for b in $(BUILD_DIR)-bench/backend/bench/*_bench; do echo "== $$b"; $$b; done

fuzz:
	@bash scripts/bootstrap.sh --fuzz
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD_DIR)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_TESTS=OFF -DTARNWELL_FUZZ=ON >/dev/null
	@cmake --build $(BUILD_DIR)-fuzz -j $(JOBS)
	@echo "Fuzz targets are in $(BUILD_DIR)-fuzz/backend/fuzz/; run one with a corpus folder, e.g."
	@echo "  $(BUILD_DIR)-fuzz/backend/fuzz/json_text_fuzz -max_total_time=300 backend/fuzz/corpus/json_text"

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz $(BUILD_DIR)-mingw dist

# Development: the Vite server on localhost:1420 with hot reload, and a build of the
# program (its own folder) that loads its page from there instead of the embedded files.
.PHONY: dev clean-dev
dev: deps frontend
	@cmake -S . -B $(BUILD_DIR)-dev -G Ninja -DTARNWELL_DEV_SERVER=ON -DTARNWELL_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR)-dev -j $(JOBS)
	@bash scripts/dev.sh $(abspath $(BUILD_DIR))-dev/backend/tarnwell

clean: clean-dev
clean-dev:
	rm -rf $(BUILD_DIR)-dev

# Installs the release build: the program, its desktop entry and icons under PREFIX
# (staged below DESTDIR when set); uninstall removes exactly what install recorded.
PREFIX ?= /usr/local
DESTDIR ?=
.PHONY: install uninstall
install: build
	@bash scripts/install.sh $(BUILD_DIR) "$(PREFIX)" "$(DESTDIR)"

uninstall:
	@bash scripts/uninstall.sh "$(PREFIX)" "$(DESTDIR)"
