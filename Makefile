# The project's entry points. `make test` and `make run` do all the set-up on a
# fresh machine (packages through tools/setup-deps, then configure and build).

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs for in `make fuzz` (CI runs them briefly).
FUZZ_SECONDS ?= 120
JOBS       ?= $(shell nproc)
CMAKE_ARGS := -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/i686-linux.cmake
# TW_CCACHE=1 make ...: compile through ccache (shared between checkouts).
ifneq ($(TW_CCACHE),)
CMAKE_ARGS += -DTW_CCACHE=ON
endif
CTEST_ARGS := --output-on-failure -j $(JOBS) --timeout 300

.PHONY: all deps configure build test test-asan goldens fuzz bench run clean

all: build

deps:
	@tools/setup-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest $(CTEST_ARGS)

# Rewrites every golden picture and text from what the code draws now (the
# built-in font's and FreeType's frames of controls among them): review the
# pictures with `git diff`, then commit them.
goldens: build
	cd $(BUILD) && TW_REGENERATE_GOLDEN=1 ctest $(CTEST_ARGS) >/dev/null || true
	cd $(BUILD) && ctest $(CTEST_ARGS)
	@git status --short -- '*.png' '*/tests/data/*'

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_ARGS) -DTW_SANITIZE=ON

# The same i686 build under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest $(CTEST_ARGS) $(ASAN_TESTS)

$(FUZZ_BUILD)/build.ninja: | deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/i686-linux-clang.cmake \
	  -DTW_FUZZ=ON -DTW_WERROR=ON

# The fuzz targets (clang's libFuzzer, under the sanitizers), each run over
# its committed seed corpus and then for FUZZ_SECONDS on inputs of its own.
fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	tools/fuzz-run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Benchmarks are run by hand; `make bench` runs each one briefly.
bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b" $(BENCH_ARGS) || exit 1; done

# The builder, from its own launch directory (launcher/: it loads every
# library lying beside it, so it cannot run from $(BUILD)/bin). Headless
# unless DISPLAY is set; a start that fails ends non-zero, and so does this.
run: build
	$(BUILD)/tarnwick/Tarnwick

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
