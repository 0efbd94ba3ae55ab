#!/usr/bin/env bash
# Completes orvexfont-tool's command lines with the bash completion the build made from the
# tool's help, as bash does at a Tab, and checks what it offers.
# Usage: CompletionCheck.sh COMPLETION-FILE
set -uo pipefail
source "$1" || exit 1

# Completes the words of a line, the last one being typed; prints the offers, one a line.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _orvexfont_tool
    printf '%s\n' "${COMPREPLY[@]}"
}

failures=0
# Checks that completing the words offers `wanted` (a whole line of the offers; "" for none).
expect() {
    local wanted=$1
    shift
    local got
    got=$(offers "$@")
    if [ -z "$wanted" ] && [ -z "$got" ]; then return; fi
    if [ -n "$wanted" ] && grep -qxF -- "$wanted" <<<"$got"; then return; fi
    echo "completing '$*' offered:" ${got:-nothing} "; wanted ${wanted:-nothing}" >&2
    failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && touch font.ldc

expect convert orvexfont-tool con
expect --version orvexfont-tool --v
expect --to orvexfont-tool convert --t
expect yaff orvexfont-tool convert font.ldc out --to y
expect psf orvexfont-tool convert font.ldc out --from p
expect bdf orvexfont-tool info --from = b
expect Cyrillic orvexfont-tool render font.ldc text --script Cyr
expect CentralEuropean orvexfont-tool merge font.ldc from --script Cen
expect professional orvexfont-tool import Sans --placement p
expect font.ldc orvexfont-tool extract ress.hqr -o fo
expect font.ldc orvexfont-tool info fo
expect "" orvexfont-tool merge font.ldc from --codes ""
expect font.ldc orvexfont-tool convert --to png fo
expect --output orvexfont-tool render font.ldc text --o
((failures == 0))
