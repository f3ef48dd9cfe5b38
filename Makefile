# Thin wrapper over the CMake presets.
.PHONY: test demo build dev release fuzz clean

JOBS ?= $(shell nproc)

# Build with AddressSanitizer + UBSan and run every test, then run each fuzz
# target briefly.
test:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	$(MAKE) --no-print-directory fuzz

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  echo "fuzzing $$(basename $$f)"; \
	  "$$f" -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=0 >build/fuzz/$$(basename $$f).log 2>&1 \
	    || { tail -n 40 build/fuzz/$$(basename $$f).log; exit 1; }; \
	done

dev:
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

release:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Build, create the demo data set if absent, start the suite.
demo: release
	@./scripts/demo.sh

clean:
	rm -rf build
