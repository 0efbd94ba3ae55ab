# Reads a help text as orvexfont-tool prints it (CLI11's layout) and prints one line for each
# part of it, fields split by tabs, for the manual page and the completion to build on:
#   usage   TEXT            the "Usage:" line, without that word
#   section NAME            a heading, such as "Options:" (without the colon)
#   entry   TERM  TEXT      an entry of a section: an option or a positional and its text
#   example TEXT            a line of an "Example:" or "Examples:" section
#   text    TEXT            any other line, such as the description before "Usage:"
# The entries stand in a column 30 wide with their text beside it; an entry too wide for
# the column has its text alone on the next line, indented by the column.
# With -v commands=1 it prints instead the names of the commands that the help lists under
# "Subcommands:", one a line.

function trim(text) {
    sub(/^ +/, "", text)
    sub(/ +$/, "", text)
    return text
}

function is_entry_text(text) {
    return substr(text, 1, 30) == sprintf("%30s", "") && substr(text, 31, 1) ~ /[^ ]/
}

{ lines[NR] = $0 }

END {
    for (i = 1; i <= NR; ++i) {
        text = lines[i]
        if (text ~ /^Usage: /) {
            if (!commands) printf "usage\t%s\n", substr(text, 8)
        } else if (text ~ /^[A-Z][A-Za-z ]*:$/) {
            section = substr(text, 1, length(text) - 1)
            if (!commands) printf "section\t%s\n", section
        } else if (section ~ /^Examples?$/) {
            if (!commands && text != "") printf "example\t%s\n", text
        } else if (section != "" && text ~ /^  [^ ]/) {
            if (is_entry_text(lines[i + 1])) {
                term = trim(text)
                about = trim(lines[++i])
            } else {
                term = trim(substr(text, 1, 30))
                about = trim(substr(text, 31))
            }
            if (!commands)
                printf "entry\t%s\t%s\n", term, about
            else if (section == "Subcommands")
                print term
        } else if (!commands && text != "") {
            printf "text\t%s\n", text
        }
    }
}
