# The Debian packages each set-up command needs; sourced by ./play and ./check.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev)
# packaging/make-deb: CPack's dependency list needs dpkg-shlibdeps and file,
# the hardening flags dpkg-buildflags (dpkg-dev), the manual page go-md2man.
DEB_PACKAGES=(dpkg-dev file go-md2man)
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb xdotool imagemagick xauth libx11-dev openbox
               "${DEB_PACKAGES[@]}" lintian desktop-file-utils appstream mandoc man-db)
# The web build (web/build) and its browser tests (web/test).
WEB_PACKAGES=(cmake ninja-build emscripten chromium nodejs)
