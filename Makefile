# Railguard: the two commands of the README, each setting up a fresh machine by itself.
SHELL := /bin/bash
#   make play   install what is missing, build the release game, start it
#   make test   install what is missing, build with sanitizers, run every test
#   make screenshots   regenerate the README's pictures in docs/ (release build, xvfb-run)
JOBS ?= $(shell nproc)

.PHONY: play test setup game release debug bench sim validate screenshots balance clean

setup:
	@scripts/setup

# Only the two executables: playing needs neither the tests nor the benchmarks built.
game: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target railguard railguard-sim

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: game
	@scripts/play

test: debug
	@ctest --preset debug -j $(JOBS) 2>&1 | tee build/debug/ctest.log | grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' ; \
	 status=$${PIPESTATUS[0]}; exit $$status

bench: release
	@scripts/bench

sim: game
	@build/release/apps/railguard-sim run

validate: game
	@build/release/apps/railguard-sim validate

screenshots: game
	@scripts/screenshots

# Balance runs of the shipped levels (both flows) and their picture, docs/balance.png.
BALANCE_SEEDS ?= 20
balance: game
	@scripts/balance $(BALANCE_SEEDS)

clean:
	@rm -rf build
