# Two commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

# Debian packages the build, the program and the tests need.
PACKAGES := build-essential cmake ninja-build pkg-config \
	qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev \
	fonts-liberation2 fonts-dejavu-core poppler-utils xvfb xauth \
	hunspell hunspell-en-us \
	cups-daemon cups-client libcups2-dev

# What `make check-desktop` needs on top: a window manager on a virtual
# screen, and the tools that drive and inspect it.
DESKTOP_PACKAGES := openbox xdotool wmctrl x11-utils

# What `make check-asan` needs on top: clang and its sanitizer runtimes.
ASAN_PACKAGES := clang libclang-rt-14-dev
ASAN_BUILD ?= $(BUILD)-asan
ASAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# `make check-fuzz` needs the same packages; it builds in a folder of its own.
FUZZ_BUILD ?= $(BUILD)-fuzz

# `make format` and `make check-format`: every C++ file of the tree, tracked or
# new (build folders are ignored by git), in the style of .clang-format.
FORMAT_PACKAGES := clang-format
FORMAT_FILES = $(wildcard $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h'))

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build run test check-asan check-fuzz check-desktop check-format format bench clean

deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/marlven

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, in its own build folder; the first error stops
# the test that met it.
check-asan:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(ASAN_PACKAGES)"
	@[ -f $(ASAN_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$(ASAN_FLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$(ASAN_FLAGS)" $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && \
		ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets under tests/fuzz, built with clang (only they are
# built: each compiles in the code it fuzzes), each run once over its corpus.
# A target that no longer builds, or one seed that crashes, fails the check.
check-fuzz:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(ASAN_PACKAGES)"
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DMARLVEN_BUILD_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	cd $(FUZZ_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 \
		ctest -L fuzz --no-tests=error --output-on-failure -j $(JOBS)

# The program under openbox on Xvfb, driven with xdotool: window stacking,
# minimising, dialogs and placement, which only a window manager shows.
# SHOTS=folder keeps screenshots of the steps (needs ImageMagick).
check-desktop:
	@$(MAKE) --no-print-directory build EXTRA_PACKAGES="$(DESKTOP_PACKAGES)"
	tests/desktop/check-desktop.sh $(BUILD)/bin/marlven $(SHOTS)

# Formats every C++ file in place.
format:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(FORMAT_PACKAGES)"
	@echo "clang-format -i: $(words $(FORMAT_FILES)) files"
	@clang-format -i $(FORMAT_FILES)

# Fails, naming the lines, where a C++ file is not formatted; `make format`
# fixes it.
check-format:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(FORMAT_PACKAGES)"
	@echo "clang-format --dry-run --Werror: $(words $(FORMAT_FILES)) files"
	@clang-format --dry-run --Werror $(FORMAT_FILES)

bench: deps
	@dpkg-query -W -f='$${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed" || \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libbenchmark-dev
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARLVEN_BUILD_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(ASAN_BUILD) $(FUZZ_BUILD)
