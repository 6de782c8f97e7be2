# The two set-up commands: `make demo` and `make test`.
BUILD    ?= build
TYPE     ?= RelWithDebInfo
WERROR   ?= OFF
SANITIZE ?= OFF
JOBS     ?= $(shell nproc)

.PHONY: setup configure build test test-unit test-gui demo bench clean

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

clean:
	rm -rf $(BUILD) $(BUILD).configure.log
