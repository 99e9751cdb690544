# The two ways in: `make run` starts the player, `make test` runs every test.
# Both install missing system packages first and build what is out of date.

BUILD       ?= build
SAN_BUILD   ?= build-sanitize
BUILD_TYPE  ?= Release
JOBS        ?= $(shell nproc)
# Suites spend much of their time waiting (timers, animations, the player, the bus), so
# CTest runs two per core: the cores stay busy, and every suite must pass under such
# load anyway.
TEST_JOBS   ?= $(shell echo $$(( $(JOBS) * 2 )))
# Warnings are errors in CI (CI=true) and may be forced locally with WERROR=ON.
WERROR      ?= $(if $(filter true 1 yes,$(CI)),ON,OFF)

# The normal build makes only the tests the sanitizer build cannot run (the views and
# what needs them), so that `make test` runs each suite once; MAIN_TESTS=all makes all.
MAIN_TESTS  ?= views

CMAKE_COMMON = -G Ninja -DLUMORA_WERROR=$(WERROR)
# Each step prints its time, so that a CI log shows where the time goes.
TIMED       = tools/timed.sh

.PHONY: all setup build build-sanitize build-fuzz bench run test test-main test-sanitize test-fuzz-build shots stress-tests clean

all: build

setup:
	@$(TIMED) setup tools/setup.sh

build: setup
	$(TIMED) configure-main cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLUMORA_TEST_SCOPE=$(MAIN_TESTS)
	$(TIMED) build-main cmake --build $(BUILD) -j $(JOBS)

build-sanitize: setup
	$(TIMED) configure-sanitize cmake -S . -B $(SAN_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=ON
	$(TIMED) build-sanitize cmake --build $(SAN_BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/lumora

test-main: build
	QT_QPA_PLATFORM=offscreen $(TIMED) test-main ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

test-sanitize: build-sanitize
	QT_QPA_PLATFORM=offscreen $(TIMED) test-sanitize ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(TEST_JOBS)

# The fuzz build check goes first: it is quick, and the test runs then close the output.
test: test-fuzz-build test-sanitize test-main

# Looks for flaky tests before they land; not part of `make test`, which runs each suite
# once. The normal build's suites (the views) run ROUNDS times on the two cores
# STRESS_CORES while stress-ng keeps the same cores busy; each failure is printed with its
# suite and test as it happens, then a summary. The rounds' output: $(BUILD)/stress/.
ROUNDS       ?= 20
STRESS_CORES ?= 0,1

stress-tests: build
	tools/stress_tests.sh $(BUILD) $(ROUNDS) $(STRESS_CORES)

# Pictures of every view, both sizes, themes and languages, into $(BUILD)/shots/.
shots: build
	$(BUILD)/tests/shots/lumora_shots $(BUILD)/shots

# Benchmarks (Google Benchmark) in their own build; run them from build-bench/bench/.
bench: setup
	cmake -S . -B build-bench $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DLUMORA_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)

# libFuzzer binaries (clang) and only what they need; run one with e.g.
# build-fuzz/fuzz/<target> -max_total_time=300 <empty folder> <its seed corpus>
FUZZ_BUILD ?= build-fuzz
FUZZ_CONFIGURE = env CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_COMMON) \
	-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_SANITIZE=ON -DLUMORA_FUZZ=ON -DLUMORA_BUILD_BENCH=OFF

build-fuzz: setup
	$(FUZZ_CONFIGURE)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Keeps the fuzz build from rotting at little cost: configures it and builds one small
# fuzzer, then runs it once over each of its seeds.
test-fuzz-build: setup
	$(TIMED) configure-fuzz $(FUZZ_CONFIGURE)
	$(TIMED) build-fuzz cmake --build $(FUZZ_BUILD) -j $(JOBS) --target loudness_hist_fuzzer
	$(FUZZ_BUILD)/fuzz/loudness_hist_fuzzer tests/domain/corpus/loudness_hist/*

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) build-bench
