# Sourced by the build's steps. Every time a built file carries is SOURCE_DATE_EPOCH: the commit's
# time unless the caller set it, so that building one commit twice gives the same bytes.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
