# Fetches Debian packages into a cache folder of ours through a private apt configuration: the
# system's own sources list and package database stay as they are, and no archive address is
# written anywhere but read from the machine's own apt sources.
# usage: source scripts/lib/private-apt.sh

# The machine's archive for a suite (its codename, or codename-security), as its apt sources name it.
debian_archive_uri() {  # suite
  local uri
  uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
    awk -v suite="$1" '$2 == suite { print $1; exit }')
  [[ -n "$uri" ]] || { echo "private-apt: the machine's apt sources name no archive for $1" >&2; return 1; }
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
