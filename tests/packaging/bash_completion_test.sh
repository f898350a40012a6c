#!/usr/bin/env bash
# kolvanectl's bash completion, loaded as bash-completion loads it: the
# commands, the passwords sub-commands, and each command's own options.
# Argument: the completion file.
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1"
failures=0
# completes WANT WORD...: completing the last word gives exactly WANT.
completes() {
  local want=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _kolvanectl kolvanectl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got="${COMPREPLY[*]}"
  if [[ $got == "$want" ]]; then echo "PASS [$*]"; else
    echo "FAIL [$*]: got '$got', want '$want'"
    failures=$((failures + 1))
  fi
}
completes 'list connect disconnect passwords schedule' kolvanectl ''
completes 'connect' kolvanectl --address 10.0.0.1 co
completes 'store forget' kolvanectl passwords ''
completes '' kolvanectl connect 2 ''
completes '--json' kolvanectl list --j
completes '--change-default-route' kolvanectl connect 2 --ch
completes '--auto-disconnect-off' kolvanectl disconnect 2 --au
completes '' kolvanectl disconnect 2 --ch
completes '--same-as-user' kolvanectl passwords store --sa
completes '' kolvanectl --address ''
[[ $failures -eq 0 ]]
