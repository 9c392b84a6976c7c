#!/usr/bin/env bash
# The tree's own files as the house style keeps them: every C and C++ file as clang-format
# writes it (the .clang-format at the root), or every shell script clean under shellcheck, the
# files sourced followed from where each script lies. Files are those git tracks or would track,
# so that a new file is checked before its first commit.
# Usage: style_check.sh clang-format|shellcheck SOURCE_DIR
set -euo pipefail
check=$1 source=$2
cd "$source"

# Every file git tracks or would track, one a line.
tree_files() {
    git ls-files --cached --others --exclude-standard
}

# The shell scripts: by their name, or by the shell their first line names.
shell_scripts() {
    local file
    while IFS= read -r file; do
        [ -f "$file" ] || continue
        case $file in
            *.sh) echo "$file" ;;
            *)
                if head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; then
                    echo "$file"
                fi
                ;;
        esac
    done < <(tree_files)
}

files=()
case $check in
    clang-format)
        mapfile -t files < <(tree_files | grep -E '\.(c|cpp|h)$')
        [ ${#files[@]} -gt 0 ] || { echo "no C or C++ file found in $source" >&2; exit 1; }
        clang-format --dry-run --Werror "${files[@]}"
        ;;
    shellcheck)
        mapfile -t files < <(shell_scripts)
        [ ${#files[@]} -gt 0 ] || { echo "no shell script found in $source" >&2; exit 1; }
        shellcheck --external-sources --source-path=SCRIPTDIR "${files[@]}"
        ;;
    *)
        echo "style_check.sh: no check named $check" >&2
        exit 2
        ;;
esac
echo "$check: ${#files[@]} files as the house style keeps them"
