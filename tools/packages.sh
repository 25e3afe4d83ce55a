# The Debian packages each set-up command needs; sourced by ./play and ./check.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev)
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb xdotool imagemagick xauth)
# The web build (web/build) and its browser tests (web/test).
WEB_PACKAGES=(cmake ninja-build emscripten chromium nodejs)
