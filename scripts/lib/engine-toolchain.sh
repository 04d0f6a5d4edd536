# Sourced by scripts/lib/engine and what compares its builds: the toolchain that
# converter/engine/built-ffmpeg.sha256 names, as recorded there and as installed.
engine_sums=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../converter/engine" && pwd)/built-ffmpeg.sha256

# "PACKAGE VERSION" of each package the recorded sums were made with.
recorded_toolchain() {
  sed -n 's/^# toolchain: \([^ ]\+\) \([^ ]\+\)$/\1 \2/p' "$engine_sums" | LC_ALL=C sort
}

# The same packages as installed now: "PACKAGE VERSION ARCHITECTURE SOURCE debian-N" a line. Fails,
# naming them, when some are not installed.
installed_toolchain() {
  local packages found missing
  mapfile -t packages < <(recorded_toolchain | cut -d' ' -f1)
  found=$(dpkg-query -W -f='${db:Status-Status} ${Package} ${Version} ${Architecture} ${source:Package}\n' \
    "${packages[@]}" 2>/dev/null | sed -n 's/^installed //p' | LC_ALL=C sort) || true
  missing=$(LC_ALL=C comm -23 <(printf '%s\n' "${packages[@]}") <(cut -d' ' -f1 <<<"$found"))
  if [[ -n "$missing" ]]; then
    echo "the engine's toolchain lacks ${missing//$'\n'/ } (named in converter/engine/built-ffmpeg.sha256): run scripts/setup" >&2
    return 1
  fi
  sed "s/\$/ debian-$(. /etc/os-release && echo "$VERSION_ID")/" <<<"$found"
}
