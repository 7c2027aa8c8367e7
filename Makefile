# make play   install what is missing, build, start the game
# make test   install what is missing, build, run every test (release and asan)
# make package  the Debian package build/release/ostral_<version>_<arch>.deb
# make balance  the campaign of every place played by the planner bot: report and plots in build/balance

JOBS ?= $(shell nproc)

.PHONY: deps release asan play play-build package test test-release test-asan bench balance clean

deps:
	@scripts/setup-deps

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# Only what playing needs (the game, its generated assets, the local service):
# no tests, no benchmarks.
play-build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target ostral-play

play: play-build
	scripts/play $(ARGS)

package: release
	cmake --build --preset release --target package

test-release: release
	ctest --preset release

test-asan: asan
	ctest --preset asan

test: test-release test-asan

bench: release
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

# Fails (status 3) when a place's run stops at a stage it did not win.
balance: release
	build/release/tools/ostral-sim/ostral-sim --campaign --jobs 3 --report build/balance
	@echo "report and plots: build/balance/campaign-{1,2,3}.{json,csv}, campaign-*-wintime.png, campaign-*-tries.png"

clean:
	rm -rf build
