# Sourced by the scripts that keep something per machine (the engine, the emulator).
# cache_root: the folder of those caches: TOLVANE_ORVINA_CACHE when set, else tolvane-orvina under
# the user's cache folder, and where there is no writable home, build/machine-cache in the checkout.
cache_root() {
  if [[ -n "${TOLVANE_ORVINA_CACHE:-}" ]]; then
    echo "$TOLVANE_ORVINA_CACHE"
    return
  fi
  local base=${XDG_CACHE_HOME:-} probe
  [[ -n "$base" || ! -d "${HOME:-}" ]] || base=$HOME/.cache
  if [[ -n "$base" ]] && mkdir -p "$base/tolvane-orvina" 2>/dev/null &&
    probe=$(mktemp -p "$base/tolvane-orvina" .writable.XXXXXX 2>/dev/null); then
    rm -f "$probe"
    echo "$base/tolvane-orvina"
    return
  fi
  echo "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/machine-cache"
}
