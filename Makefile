# The two set-up commands: `make demo` and `make test`.
BUILD    ?= build
TYPE     ?= RelWithDebInfo
WERROR   ?= OFF
SANITIZE ?= OFF
JOBS     ?= $(shell nproc)
# make fuzz: its own build folder, and how long each target runs.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: setup configure build test test-unit test-gui demo bench soak fuzz clean

setup:
	@scripts/setup-deps

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DVQ_WERROR=$(WERROR) -DVQ_SANITIZE=$(SANITIZE) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@scripts/run-tests $(BUILD) $(JOBS) all

# The unit tests only, or the window tests only (under a virtual display).
test-unit: build
	@scripts/run-tests $(BUILD) $(JOBS) unit

test-gui: build
	@scripts/run-tests $(BUILD) $(JOBS) gui

demo: build
	@scripts/demo $(BUILD)

bench: build
	@scripts/setup-deps bench
	@scripts/run-benchmarks $(BUILD)

# VEKSRV under 1,000,000 maintenance calls from 8 client processes (minutes; not in CI).
soak: build
	@VQ_BIN_DIR=$(CURDIR)/$(BUILD)/bin $(BUILD)/bin/veksrv_soak

# Every fuzz target for FUZZ_SECONDS under ASan and UBSan (clang and libFuzzer,
# installed by the set-up step); fails on any finding.
fuzz:
	@scripts/setup-deps fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_FUZZ=ON -DVQ_GUI=OFF > $(FUZZ_BUILD).configure.log || (cat $(FUZZ_BUILD).configure.log; exit 1)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD).configure.log
