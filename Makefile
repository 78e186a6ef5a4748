# The two commands of the README: `make run` builds and starts the panel, `make test` builds and
# passes the tests. Each first installs what is missing. `make bench` prints the benchmarks.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
SOAK_SECONDS ?= 1800
SANITIZERS = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
             UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
             LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp

THREADS = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp

.PHONY: run test test-plain test-sanitize test-threads test-fuzz fuzz bench soak clean

run:
	scripts/install-deps run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)
	$(BUILD)/app/ravelin

# The tests as built, again under AddressSanitizer and UBSan, the step thread's tests under
# ThreadSanitizer, then a bounded fuzzing run.
test:
	scripts/install-deps test
	$(MAKE) test-plain test-sanitize test-threads test-fuzz

test-plain:
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON
	cmake --build $(BUILD)-test -j $(JOBS)
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DRAVELIN_SANITIZE=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && $(SANITIZERS) ctest --output-on-failure -j $(JOBS)

# The tests whose code runs on the drive's step thread and the GUI thread at once.
test-threads:
	cmake -S . -B $(BUILD)-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DRAVELIN_TSAN=ON
	cmake --build $(BUILD)-tsan -j $(JOBS) --target drive_tests panel_tests
	$(THREADS) $(BUILD)-tsan/tests/drive_tests
	$(THREADS) QT_QPA_PLATFORM=offscreen $(BUILD)-tsan/tests/panel_tests

$(BUILD)-fuzz/build.ninja:
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_TESTING=OFF -DRAVELIN_FUZZ=ON

test-fuzz: $(BUILD)-fuzz/build.ninja
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	scripts/fuzz $(BUILD)-fuzz $(FUZZ_SECONDS)

# As long as you like: make fuzz FUZZ_SECONDS=3600
fuzz: test-fuzz

# About 8 minutes; shorter with e.g. make bench BENCH_ROUNDS=1 BENCH_SECONDS=3 BENCH_LOADS=idle
BENCH_ROUNDS ?= 3
BENCH_SECONDS ?= 10
BENCH_INTERVALS ?= 10,55,100
BENCH_PLATFORMS ?= xcb,offscreen
BENCH_LOADS ?= idle,busy
export BENCH_ROUNDS BENCH_SECONDS BENCH_INTERVALS BENCH_PLATFORMS BENCH_LOADS BENCH_COMPARE

bench:
	scripts/install-deps bench
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRAVELIN_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	bench/run $(BUILD)-bench

# The panel stepping at 10 ms for half an hour: make soak SOAK_SECONDS=600 for less.
soak:
	scripts/install-deps test
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON
	cmake --build $(BUILD)-test -j $(JOBS)
	QT_QPA_PLATFORM=offscreen $(BUILD)-test/bench/ravelin_soak $(SOAK_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz $(BUILD)-bench
