#!/usr/bin/env bash
# Installs everything the build, the tests and the running program need.
# Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
  # toolchain
  cmake ninja-build g++ ccache pkg-config curl
  # a faster linker than the default one (the build uses it when it is there)
  lld
  # the sanitizer build's compiler and its sanitizer runtime (Clang compiles
  # the instrumented build in about half GCC's time)
  clang libclang-rt-dev
  # the tests' build runs Python scripts (the layer and design checks)
  python3
  # Qt 6 and the libraries the client links
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev
  qtkeychain-qt6-dev
  # reading JSON with its key order kept
  libsimdjson-dev
  # protected token storage on Linux (Secret Service), used by tests too
  gnome-keyring dbus dbus-x11 libsecret-tools
  # running and looking at the program without a display
  xvfb xauth imagemagick fonts-dejavu-core
  # the build unpacks the typefaces' WOFF files (FreeType); the start-up benchmark watches an X display
  libfreetype-dev libx11-dev libxcb1-dev
  # the TeX benchmark's sample sheet rasterises MathJax's SVG
  librsvg2-bin
  # colour emoji in menu texts and the math assistant's sheet
  fonts-noto-color-emoji
  # the math font and text face of the TeX typesetter, compiled into the program
  fonts-lmodern
  # answer sounds (MP3 through GStreamer) and celebration animations; lame encodes the generated sounds
  qt6-multimedia-dev gstreamer1.0-plugins-good librlottie-dev lame
  # a virtual sound card for the sound tests (a private server with a null sink)
  pulseaudio
  # voice: the microphone and text to speech (Qt's TextToSpeech package needs
  # the QML integration to be found), speech recognition with its US English
  # model, sound files; espeak-ng, flite and sox make the recognition test and
  # benchmark audio
  qt6-speech-dev qt6-speech-speechd-plugin speech-dispatcher qt6-declarative-dev
  pocketsphinx libpocketsphinx-dev pocketsphinx-en-us libsndfile1-dev
  espeak-ng flite sox
  # PDF documents: qpdf reads and writes them (its qpdf tool checks the files
  # the tests save), QtPdf renders them
  libqpdf-dev qpdf qt6-pdf-dev
  # ZIP archives: the version inside an installer package
  libzip-dev
  # the video page's embedded player (a library loaded when the first video opens)
  qt6-webengine-dev
)

missing=()
# Node.js may come from another Debian build that ships npm inside it.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
for pkg in "${DEBIAN_PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  # Installing needs root: run as root, or with sudo. The environment is passed through sudo's own
  # argument, so apt sees DEBIAN_FRONTEND however sudo treats the caller's environment.
  apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "setup: installing packages needs root or sudo" >&2; exit 1; }
    apt=(sudo "${apt[@]}")
  fi
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# Typefaces and the local back-end's packages, pinned by package-lock.json.
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  echo "setup: installing npm packages"
  npm ci --no-audit --no-fund --loglevel=error
fi
