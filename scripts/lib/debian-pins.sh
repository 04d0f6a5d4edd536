# Sourced by the scripts that fetch Debian packages at a recorded version (the engine's sources, the
# emulator). A package's recorded version is written in the SHA-256 list of what is made from it,
# as a line "# apt: debian-N PACKAGE VERSION"; the list's sums stay the trust for that version.
# usage: source scripts/lib/debian-pins.sh (after private-apt.sh)

# The pins of a SHA-256 list: "N PACKAGE VERSION" a line.
debian_pins() {  # list
  sed -n 's/^# apt: debian-\([0-9]\+\) \([^ ]\+\) \([^ ]\+\)$/\1 \2 \3/p' "$1"
}

# The suite of a Debian release, as the archive names it.
debian_suite() {  # release number
  case "$1" in
    12) echo bookworm ;;
    13) echo trixie ;;
    *) echo "debian-pins: Debian $1 has no suite name here; add it to scripts/lib/debian-pins.sh" >&2; return 1 ;;
  esac
}

# The sources.list lines for the releases a list's pins name: each release's main suite and, where
# the machine's sources name a security archive, its security suite (without one, main must do).
pinned_sources() {  # "deb [options]" or "deb-src [options]", list
  local main security release suite
  main=$(debian_archive_uri main) || return 1
  security=$(debian_archive_uri security) || true
  for release in $(debian_pins "$2" | cut -d' ' -f1 | sort -u); do
    suite=$(debian_suite "$release") || return 1
    echo "$1 $main $suite main"
    [[ -z "$security" ]] || echo "$1 $security $suite-security main"
  done
}

# The upstream release a Debian version belongs to: its epoch and the first two numbers of the
# upstream version (7:5.1.9-0+deb12u1 -> 7:5.1, 3.100-6 -> 0:3.100, 1:10.0.13+ds-0 -> 1:10.0).
upstream_release() {  # Debian version
  local version=$1 epoch=0
  if [[ "$version" == *:* ]]; then epoch=${version%%:*} version=${version#*:}; fi
  [[ "$version" =~ ^([0-9]+\.[0-9]+) ]] && echo "$epoch:${BASH_REMATCH[1]}"
}

# Fetches PACKAGE at its recorded VERSION into the current folder with `apt-get ACTION... PACKAGE=VERSION`
# through private_apt_opts. When the archive no longer offers that version, it takes the newest
# version of the same upstream release the archive offers (apt checks it against the archive's
# signed indexes) and says so in one NOTE; never another release, nor an older version, which
# would lack the fixes the recorded one has. Sets pinned_version to the version fetched.
pinned_fetch() {  # who, list the pin is in, package, version, apt-get action...
  local who=$1 list=$2 package=$3 recorded=$4 release newest='' candidate offered=() refusal
  shift 4
  pinned_version=$recorded
  refusal=$(apt-get "${private_apt_opts[@]}" -qq "$@" "$package=$recorded" 2>&1 >/dev/null) && return
  release=$(upstream_release "$recorded")
  while read -r candidate; do
    offered+=("$candidate")
    [[ "$(upstream_release "$candidate")" == "$release" ]] && dpkg --compare-versions "$candidate" gt "$recorded" ||
      continue
    if [[ -z "$newest" ]] || dpkg --compare-versions "$candidate" gt "$newest"; then newest=$candidate; fi
  done < <(apt-cache "${private_apt_opts[@]}" madison "$package" | awk -F'|' '{ gsub(/ /, "", $2); print $2 }' | sort -u)
  if [[ -z "$newest" ]]; then
    echo "$who: the archive no longer offers $package $recorded (apt-get: ${refusal//$'\n'/ })," \
      "nor a later version of its upstream release ${release#*:} (it offers: ${offered[*]:-none}):" \
      "record a version it offers, with its SHA-256, in $list (if it offers only older ones, its" \
      "security suite may be missing from the machine's apt sources)" >&2
    return 1
  fi
  echo "NOTE: $who: the archive no longer offers $package $recorded, recorded in $list;" \
    "fetching $newest, the newest of the same upstream release, checked by apt against the archive's signed indexes" >&2
  apt-get "${private_apt_opts[@]}" -qq "$@" "$package=$newest" >/dev/null
  pinned_version=$newest
}
