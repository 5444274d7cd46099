# Sourced by the browser build's scripts: Debian's emscripten with the machine's node.
# A node installed from another vendor needs Debian's node modules on its path, and node 20
# rejects a flag emcmake hands it, so tools run through a small wrapper instead.
export NODE_PATH=/usr/share/nodejs
EMSCRIPTEN_NODE="$(dirname "${BASH_SOURCE[0]}")/node_wrapper.sh"
EMSCRIPTEN_NODE="$(cd "$(dirname "$EMSCRIPTEN_NODE")" && pwd)/node_wrapper.sh"
export EMSCRIPTEN_NODE
export EM_NODE_JS="$EMSCRIPTEN_NODE"
