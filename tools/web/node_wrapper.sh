#!/usr/bin/env bash
# node as emscripten's tools expect it: without the experimental fetch that breaks them on node 20.
exec node --no-experimental-fetch "$@"
