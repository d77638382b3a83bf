#!/usr/bin/env bash
# Builds the web build's libraries once, into build/web-deps: SDL2, SDL2_mixer (WAVE only) and
# Bullet from Debian's source packages of the versions the desktop links, plus a staged copy of the
# header-only libraries (glm, nlohmann-json, stb), so that no host header leaks into the web build.
# Debian's source entries are read through an apt configuration of its own: the machine's package
# sources stay as they were. Prints the folder it made (the prefix the web preset points at).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD/build/web-deps"
prefix="$root/prefix"
stamp="$prefix/.complete"

# The desktop's versions are the ones to build: the same physics, the same mixer.
sdl_version="$(dpkg-query -W -f='${Version}' libsdl2-dev)"
mixer_version="$(dpkg-query -W -f='${Version}' libsdl2-mixer-dev)"
bullet_version="$(dpkg-query -W -f='${Version}' libbullet-dev)"
want="sdl2 $sdl_version, mixer $mixer_version, bullet $bullet_version"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  echo "$prefix"
  exit 0
fi

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"   # emcc's node tools need acorn from here
jobs="${JOBS:-$(nproc)}"
rm -rf "$root"
mkdir -p "$root/apt/lists/partial" "$root/apt/sources" "$root/src" "$prefix/include" "$prefix/lib/pkgconfig"

# deb-src twins of the machine's own Debian entries, known only to this apt configuration.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types: deb$/Types: deb-src/' "$f" > "$root/apt/sources/$(basename "$f")"
done
cat > "$root/apt/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$root/apt/sources";
Dir::State::Lists "$root/apt/lists";
EOF
export APT_CONFIG="$root/apt/apt.conf"
apt-get update -qq >&2
(cd "$root/src" && apt-get source -qq "libsdl2=$sdl_version" "libsdl2-mixer=$mixer_version" \
                    "bullet=$bullet_version" >&2 2>"$root/apt-source.log")
unset APT_CONFIG
sdl_src="$(ls -d "$root"/src/libsdl2-[0-9]*/)"
mixer_src="$(ls -d "$root"/src/libsdl2-mixer-[0-9]*/)"
bullet_src="$(ls -d "$root"/src/bullet-[0-9]*/)"

echo "web-deps: SDL2" >&2
emcmake cmake -S "$sdl_src" -B "$root/build-sdl" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >"$root/sdl.log" 2>&1
cmake --build "$root/build-sdl" -j"$jobs" --target install >>"$root/sdl.log" 2>&1

echo "web-deps: SDL2_mixer" >&2
emcmake cmake -S "$mixer_src" -B "$root/build-mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_INSTALL_PREFIX="$prefix" >"$root/mixer.log" 2>&1
cmake --build "$root/build-mixer" -j"$jobs" --target install >>"$root/mixer.log" 2>&1

echo "web-deps: Bullet" >&2
# Bullet's own unity files: the three libraries the desktop links, single precision as Debian's.
mkdir -p "$root/build-bullet" "$prefix/include/bullet"
for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
  em++ -O2 -w -fwasm-exceptions -c "$bullet_src/src/$unit.cpp" -I"$bullet_src/src" -o "$root/build-bullet/$unit.o" &
done
wait
emar rcs "$prefix/lib/libBulletAll.a" "$root"/build-bullet/*.o
(cd "$bullet_src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

echo "web-deps: GoogleTest" >&2
# The unit tests run under node: GoogleTest from Debian's own source copy (libgtest-dev ships it).
emcmake cmake -S /usr/src/googletest -B "$root/build-gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-fwasm-exceptions -Dgtest_disable_pthreads=ON \
  -DCMAKE_INSTALL_PREFIX="$prefix" >"$root/gtest.log" 2>&1
cmake --build "$root/build-gtest" -j"$jobs" --target install >>"$root/gtest.log" 2>&1

# Header-only libraries: a copy of the host's, since adding /usr/include would bring in the rest.
cp -r /usr/include/glm "$prefix/include/"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/stb "$prefix/include/"

echo "$want" > "$stamp"
echo "$prefix"
