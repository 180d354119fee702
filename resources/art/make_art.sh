#!/bin/bash
# Draws every picture of the installer (skins, buttons, frames, icons, badge)
# into resources/images/. Only ImageMagick 6 and the WenQuanYi Zen Hei font are
# used; the output is byte-for-byte the same on every run.
#
#   resources/art/make_art.sh          # (re)writes resources/images/*
#
# Small pictures are drawn at 4x or 8x and reduced with a box filter, which
# gives clean anti-aliased edges at the final size.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
OUT="$HERE/../images"
IM=/usr/bin/convert
FONT=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

[ -x "$IM" ] || { echo "make_art: ImageMagick ($IM) is missing" >&2; exit 1; }
[ -r "$FONT" ] || { echo "make_art: font $FONT is missing (fonts-wqy-zenhei)" >&2; exit 1; }

# One thread and a fixed locale, so that nothing depends on the machine.
export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1 LC_ALL=C.UTF-8
mkdir -p "$OUT"

# Output options: 8-bit RGBA PNG, not interlaced, no metadata or time chunks.
PNG_OPTS=(-strip -interlace none
          -define 'png:exclude-chunks=date,time,bKGD,tIME,tEXt,zTXt,iTXt'
          -define png:compression-level=9 -define png:compression-filter=5)
png() { # png NAME  (the image list ends the command line before this)
    echo "PNG32:$OUT/$1"
}
ico() {
    echo "ICO:$OUT/$1"
}

# Colours.
CORAL_TOP='#F7776B';  CORAL_BOT='#E9554C'   # skin A panel
AMBER_TOP='#FBB548';  AMBER_BOT='#F29A1F'   # skin B panel
LOGO='#2FA95A'                                 # the maker's green square
HOVER='#EA4F45';      HOVER_RIM='#FFB3AD'      # button face under the mouse
PRESS='#8C8C8C';      PRESS_RIM='#6F6F6F'      # button face held down
CLOSE_HOVER='#E5372C'; CLOSE_PRESS='#A81E16'   # close button squares

# ---------------------------------------------------------------- skins ----
# skin NAME TOP BOTTOM HEADLINE(0/1)
# 595 x 330: a panel of 587 x 322 with rounded corners; the remaining strip on
# the right and at the bottom holds its shadow. The light band starts at y 234,
# which lands at about y 274 of the 636 x 387 window, above the button rows.
skin() {
    local name=$1 top=$2 bot=$3 headline=$4
    local panel="roundrectangle 0,0 586,321 14,14"
    local text=()
    if [ "$headline" = 1 ]; then
        text=(
          \( -size 595x330 xc:none -font "$FONT" -gravity north -fill 'rgba(90,20,15,0.55)'
             -pointsize 36 -annotate -3+70 '喜鹊敲钟 抽奖软件'
             -pointsize 18 -annotate -3+126 '支持文字抽奖与照片抽奖，活动现场轻松使用'
             -blur 0x2 \) -compose Over -composite
          \( -size 595x330 xc:none -font "$FONT" -gravity north -fill white
             -pointsize 36 -annotate -4+68 '喜鹊敲钟 抽奖软件'
             -pointsize 18 -annotate -4+124 '支持文字抽奖与照片抽奖，活动现场轻松使用' \)
          -compose Over -composite
          # a thin rule between the two lines
          \( -size 595x330 xc:none -fill 'rgba(255,255,255,0.55)'
             -draw "rectangle 203,116 383,116" \) -compose Over -composite
        )
    fi
    "$IM" -size 595x330 xc:none \
        \( -size 595x330 xc:none -fill 'rgba(0,0,0,0.42)' \
           -draw "roundrectangle 5,5 591,326 14,14" -blur 0x3 \) -compose Over -composite \
        \( \( -size 587x322 gradient:"$top-$bot" \) \
           \( -size 587x322 xc:black -fill white -draw "$panel" \) \
           -alpha off -compose CopyOpacity -composite \
           \( -size 587x322 xc:none -fill 'rgba(255,255,255,0.24)' -draw "rectangle 0,234 586,321" \
              -fill 'rgba(255,255,255,0.55)' -draw "rectangle 0,234 586,234" \) \
           -compose Atop -composite \
           \( -size 587x322 xc:none -fill none -stroke 'rgba(255,255,255,0.35)' -strokewidth 1 \
              -draw "roundrectangle 0.5,0.5 585.5,320.5 14,14" \) -compose Over -composite \
        \) -compose Over -composite \
        \( -size 595x330 xc:none -fill 'rgba(0,0,0,0.25)' -draw "roundrectangle 17,16 47,46 5,5" -blur 0x1.2 \
           -fill "$LOGO" -draw "roundrectangle 16,14 46,44 5,5" \
           -fill 'rgba(255,255,255,0.9)' -draw "roundrectangle 22,20 40,38 3,3" \
           -fill "$LOGO" -draw "roundrectangle 26,24 36,34 2,2" \) -compose Over -composite \
        "${text[@]}" \
        "${PNG_OPTS[@]}" "$(png "$name")"
}
skin skin_a.png "$CORAL_TOP" "$CORAL_BOT" 1
skin skin_b.png "$AMBER_TOP" "$AMBER_BOT" 0

# -------------------------------------------------------- close buttons ----
# close NAME SIZE GROUND  (GROUND none or a colour; the cross scales with SIZE)
close_button() {
    local name=$1 size=$2 ground=$3
    local s=$((size * 8))
    local a=$((s * 10 / 30)) b=$((s * 20 / 30)) w=$((s * 2 / 30))
    local bg=(-size "${s}x${s}" xc:none)
    [ "$ground" != none ] && bg=(-size "${s}x${s}" xc:"$ground")
    "$IM" "${bg[@]}" \
        -fill none -stroke white -strokewidth "$w" -draw "line $a,$a $b,$b line $b,$a $a,$b" \
        -filter Box -resize "${size}x${size}" "${PNG_OPTS[@]}" "$(png "$name")"
}
close_button close_normal.png 30 none
close_button close_hover.png 30 "$CLOSE_HOVER"
close_button close_pressed.png 30 "$CLOSE_PRESS"
close_button msgbox_close_normal.png 24 none
close_button msgbox_close_hover.png 24 "$CLOSE_HOVER"
close_button msgbox_close_pressed.png 24 "$CLOSE_PRESS"

# ------------------------------------------------------------ buttons ------
# button FILE WIDTH HEIGHT CAPTION STATE
# The face is a rounded rectangle; the white caption has a soft dark halo so
# that it reads on the translucent idle face as well as on the coloured ones.
button() {
    local file=$1 w=$2 h=$3 caption=$4 state=$5
    local fill rim
    case $state in
        idle)    fill='rgba(255,255,255,0.30)'; rim='rgba(255,255,255,0.80)' ;;
        hover)   fill="$HOVER";                 rim="$HOVER_RIM" ;;
        pressed) fill="$PRESS";                 rim="$PRESS_RIM" ;;
    esac
    local pt=$(( h * 17 / 40 ))
    local dy=0
    [ "$state" = pressed ] && dy=1
    "$IM" -size "${w}x${h}" xc:none \
        -fill "$fill" -stroke "$rim" -strokewidth 1 \
        -draw "roundrectangle 0.5,0.5 $((w - 1)).5,$((h - 1)).5 7,7" \
        \( -size "${w}x${h}" xc:none -font "$FONT" -pointsize "$pt" -gravity center -stroke none \
           -fill 'rgba(60,20,15,0.70)' -annotate "+0+$((dy + 1))" "$caption" -blur 0x1 \) \
        -compose Over -composite \
        \( -size "${w}x${h}" xc:none -font "$FONT" -pointsize "$pt" -gravity center \
           -fill white -stroke white -strokewidth 0.4 -annotate "+0+$dy" "$caption" \) -compose Over -composite \
        "${PNG_OPTS[@]}" "$(png "$file")"
}
buttons() { # buttons STEM WIDTH HEIGHT CAPTION
    local s
    for s in idle hover pressed; do button "btn_$1_$s.png" "$2" "$3" "$4" "$s"; done
}
buttons start 140 41 '开始安装'
buttons back 107 40 '上一步'
buttons next 107 40 '下一步'
buttons cancel 108 40 '取消'
buttons browse 106 40 '浏览'
button btn_finish.png 107 40 '完 成' idle

# ------------------------------------------------------- frames, bar ------
"$IM" -size 45x25 xc:none -fill 'rgba(255,255,255,0.30)' -stroke 'rgba(255,255,255,0.80)' -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 44.5,24.5 5,5" "${PNG_OPTS[@]}" "$(png progress_frame.png)"
"$IM" -size 45x25 xc:none -fill 'rgba(255,255,255,0.22)' -stroke 'rgba(255,255,255,0.70)' -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 44.5,24.5 3,3" "${PNG_OPTS[@]}" "$(png picture_frame.png)"

# Progress bar, drawn at 4x (1004 x 76): green with light diagonal stripes, a
# glossy top half and a bright tip at its right end.
"$IM" \( -size 1004x76 xc:'#2FA844' \
         \( -size 1004x76 xc:'#62D173' \( -size 1004x76 xc:black -fx 'mod(i+j,56)<26' \) \
            -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
         \( -size 1004x38 gradient:'rgba(255,255,255,0.40)-rgba(255,255,255,0.0)' \
            -background none -extent 1004x76 \) -compose Over -composite \
         \( -size 76x64 gradient:none-'rgba(255,255,230,0.95)' -rotate -90 \
            -background none -gravity east -extent 1004x76 +gravity \) -compose Over -composite \
         \( -size 1004x76 xc:none -fill 'rgba(255,255,255,0.9)' -draw "roundrectangle 988,4 1000,71 6,6" \) \
            -compose Over -composite \) \
    \( -size 1004x76 xc:black -fill white -draw "roundrectangle 0,0 1003,75 18,18" \) \
    -alpha off -compose CopyOpacity -composite \
    -filter Box -resize 251x19 "${PNG_OPTS[@]}" "$(png progress_bar.png)"

# ---------------------------------------------------------- tick boxes ----
# Drawn at 8x: a white box with a dark 1-pixel border (pixels 1..14) and, when
# ticked, a green tick.
tick() {
    local file=$1 ticked=$2
    local mark=()
    [ "$ticked" = 1 ] && mark=(-fill none -stroke '#21A33D' -strokewidth 17 -draw "stroke-linecap round stroke-linejoin round polyline 34,62 54,84 94,38")
    "$IM" -size 128x128 xc:none -fill '#4A4A4A' -draw "roundrectangle 8,8 119,119 8,8" \
        -fill white -draw "rectangle 16,16 111,111" "${mark[@]}" \
        -filter Box -resize 16x16 "${PNG_OPTS[@]}" "$(png "$file")"
}
tick tick_on.png 1
tick tick_off.png 0

# --------------------------------------------------------------- badge ----
# 80 x 23: a partly transparent rim, an opaque blue face inside it, a white
# speech bubble (the chat service's mark) and the service's name with 在线.
"$IM" -size 320x92 xc:none \
    -fill 'rgba(16,82,160,0.45)' -draw "roundrectangle 0,0 319,91 22,22" \
    \( \( -size 312x84 gradient:'#4BA6F5-#1565C8' \) \
       \( -size 312x84 xc:black -fill white -draw "roundrectangle 0,0 311,83 18,18" \) \
       -alpha off -compose CopyOpacity -composite \) -geometry +4+4 -compose Over -composite +geometry \
    -fill white -draw "ellipse 44,40 27,20 0,360" -draw "polygon 26,50 20,74 46,56" \
    -fill '#1E74D6' -draw "circle 32,40 32,45 circle 44,40 44,45 circle 56,40 56,45" \
    -filter Box -resize 80x23 \
    \( -size 80x23 xc:none -font "$FONT" -pointsize 13 -gravity west \
       -fill 'rgba(0,40,100,0.6)' -annotate +21+1 '易聊在线' -blur 0x0.7 \
       -fill white -annotate +20+0 '易聊在线' \) -compose Over -composite \
    "${PNG_OPTS[@]}" "$(png badge.png)"

# ---------------------------------------------------------------- icons ----
# Program icon, drawn at 192 x 192: an orange shopping bag with a rounded
# handle; a green gift box with a yellow band and a red bow stands in front of
# its lower right corner.
"$IM" -size 192x192 xc:none \
    -fill none -stroke '#B84A06' -strokewidth 11 -draw "path 'M 50,70 C 50,8 110,8 110,70'" \
    -stroke '#B84A06' -strokewidth 4 -fill '#F39221' -draw "roundrectangle 18,54 142,180 16,16" \
    -stroke none -fill '#F7AE4C' -draw "roundrectangle 22,58 138,76 12,12" \
    -fill '#8E3A04' -draw "circle 50,70 50,77 circle 110,70 110,77" \
    -fill 'rgba(0,0,0,0.28)' -draw "roundrectangle 96,106 190,190 10,10" \
    -stroke '#1B6B3A' -strokewidth 4 -fill '#2EA85A' -draw "rectangle 98,122 180,184" \
    -fill '#3CC46C' -draw "rectangle 92,106 186,126" \
    -stroke none -fill '#FFD43A' -draw "rectangle 131,108 147,182" \
    -fill '#E3262B' -stroke '#9E1116' -strokewidth 3 \
    -draw "translate 124,94 rotate -25 ellipse 0,0 18,11 0,360" \
    -draw "translate 154,94 rotate 25 ellipse 0,0 18,11 0,360" \
    -draw "circle 139,101 139,110" \
    -filter Box -resize 48x48 -strip "$(ico program.ico)"

# Gift box for the quit question, drawn at 384 x 384: a flat yellow-orange
# box under a lid, an orange ribbon down its middle, a red-orange bow on top.
"$IM" -size 384x384 xc:none \
    -fill '#F5A524' -draw "rectangle 64,190 320,352" \
    -fill '#E28E12' -draw "rectangle 64,190 320,206" \
    -fill '#FBBF45' -draw "roundrectangle 40,138 344,194 8,8" \
    -fill '#EE7A1A' -draw "rectangle 168,138 216,352" \
    -fill '#D9690F' -draw "rectangle 168,190 216,206" \
    -fill '#E8491D' \
    -draw "translate 138,104 rotate -22 ellipse 0,0 58,34 0,360" \
    -draw "translate 246,104 rotate 22 ellipse 0,0 58,34 0,360" \
    -fill '#B8340F' \
    -draw "translate 142,106 rotate -22 ellipse 0,0 26,13 0,360" \
    -draw "translate 242,106 rotate 22 ellipse 0,0 26,13 0,360" \
    -fill '#F2622F' -draw "roundrectangle 170,92 214,140 12,12" \
    -filter Box -resize 96x96 -strip "$(ico gift.ico)"

# Warning sign, drawn at 128 x 128: a yellow triangle with a dark exclamation
# point; the exclamation's stroke covers exactly pixel columns 7 and 8.
"$IM" -size 128x128 xc:none \
    -fill '#F5B800' -stroke '#F5B800' -strokewidth 10 -draw "stroke-linejoin round polygon 64,9 122,117 6,117" \
    -fill '#FFD633' -stroke none -draw "polygon 64,22 110,110 18,110" \
    -fill '#2B2B2B' -draw "roundrectangle 56,40 71,86 6,6" -draw "roundrectangle 56,96 71,110 5,5" \
    -filter Box -resize 16x16 -strip "$(ico warning.ico)"

# ------------------------------------------------------------- checks ------
fail=0
want() { # want FILE EXPECTED-"WxH channels"
    local got
    got=$(/usr/bin/identify -format '%wx%h %[channels]\n' "$OUT/$1" | head -n 1)
    if [ "$got" != "$2" ]; then echo "make_art: $1 is '$got', wanted '$2'" >&2; fail=1; fi
}
want skin_a.png "595x330 srgba"
want skin_b.png "595x330 srgba"
for f in close_normal close_hover close_pressed; do want "$f.png" "30x30 srgba"; done
for f in msgbox_close_normal msgbox_close_hover msgbox_close_pressed; do want "$f.png" "24x24 srgba"; done
for s in idle hover pressed; do
    want "btn_start_$s.png" "140x41 srgba"
    want "btn_back_$s.png" "107x40 srgba"
    want "btn_next_$s.png" "107x40 srgba"
    want "btn_cancel_$s.png" "108x40 srgba"
    want "btn_browse_$s.png" "106x40 srgba"
done
want btn_finish.png "107x40 srgba"
want progress_frame.png "45x25 srgba"
want picture_frame.png "45x25 srgba"
want progress_bar.png "251x19 srgba"
want tick_on.png "16x16 srgba"
want tick_off.png "16x16 srgba"
want badge.png "80x23 srgba"

# Each icon file: exactly one image, 32 bits per pixel, of the given size.
icon_check() { # icon_check FILE SIZE
    local hdr
    hdr=$(od -An -tu2 -v -j0 -N22 "$OUT/$1" | tr -s ' \n' ' ')
    # reserved, type 1, count 1, width|height bytes, colours|reserved, planes 1, bit count 32
    local expect=" 0 1 1 $(( $2 + $2 * 256 )) 0 1 32 "
    if [ "${hdr:0:${#expect}}" != "$expect" ]; then
        echo "make_art: $1 header is '$hdr', wanted it to start '$expect'" >&2; fail=1
    fi
    want "$1" "$2x$2 srgba"
}
icon_check program.ico 48
icon_check gift.ico 96
icon_check warning.ico 16

[ "$fail" = 0 ] || exit 1
echo "make_art: pictures written to $(cd "$OUT" && pwd)"
