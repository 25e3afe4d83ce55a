# The Debian packages each set-up command needs; sourced by ./play and ./check.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev)
# packaging/make-deb: CPack's dependency list needs dpkg-shlibdeps and file,
# the hardening flags dpkg-buildflags (dpkg-dev), the manual page go-md2man.
DEB_PACKAGES=(dpkg-dev file go-md2man)
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev zlib1g-dev clang libclang-rt-14-dev
               xvfb xdotool x11-utils imagemagick xauth libx11-dev openbox
               python3-pil
               "${DEB_PACKAGES[@]}" lintian desktop-file-utils appstream mandoc man-db)
# The web build and its server (web/build, ./play --web); the browser tests
# (web/test) add the three engines (WebKitGTK's MiniBrowser comes with its
# WebDriver) and the X server MiniBrowser and the desktop comparison need.
WEB_PACKAGES=(cmake ninja-build emscripten nodejs zopfli)
WEB_TEST_PACKAGES=("${WEB_PACKAGES[@]}" chromium firefox-esr webkit2gtk-driver xvfb xauth xdotool imagemagick)
