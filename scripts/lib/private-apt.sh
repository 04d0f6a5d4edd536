# Fetches Debian packages into a cache folder of ours through a private apt configuration: the
# system's own sources list and package database stay as they are, and no archive address is
# written anywhere but read from the machine's own apt sources.
# usage: source scripts/lib/private-apt.sh

# The address of the machine's Debian archive for its own release ("main") or for that release's
# security updates ("security"), as its apt sources give it, whether they name the suite by codename
# (bookworm) or by class (oldstable: known once apt-get update has read the archive's index). The
# archive serves every Debian release, so this address serves the pins of the others too.
debian_archive_uri() {  # main | security
  local want uri
  want=$(. /etc/os-release && echo "$VERSION_CODENAME")
  [[ "$1" == main ]] || want+=-$1
  uri=$(apt-get indextargets --format '$(REPO_URI)|$(RELEASE)|$(CODENAME)' 2>/dev/null |
    awk -F'|' -v want="$want" '$2 == want || $3 == want { print $1; exit }')
  if [[ -z "$uri" ]]; then
    [[ "$1" == main ]] && echo "private-apt: the machine's apt sources name no archive for $want" \
      "(by codename, or by class after apt-get update)" >&2
    return 1
  fi
  echo "${uri%/}"
}

# private_apt DIR LINE... : sets up DIR as apt's state for the given sources.list lines and fills
# the array private_apt_opts with the options that make apt-get use it.
private_apt() {
  local dir=$1
  shift
  rm -rf "$dir" && mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
  printf '%s\n' "$@" >"$dir/sources.list"
  private_apt_opts=(-o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o APT::Sandbox::User=root)
  apt-get "${private_apt_opts[@]}" -qq update
}
