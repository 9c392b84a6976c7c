# shellcheck shell=bash
# Looking at screenshots with ImageMagick, for the end-to-end tests of both savers.

# How many pixels of an image have exactly the colour $2 (such as 7F7F7F).
count_colour() {
    convert "$1" -format %c histogram:info:- |
        awk -v hex="#$2" 'index($0, hex " ") { sub(":", "", $1); total += $1 } END { print total + 0 }'
}

# The brightest channel value of an image, 0 for plain black.
brightest() {
    convert "$1" -format "%[fx:int(maxima*255+0.5)]" info:
}

# How many pixels differ between two images of the same size.
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}
