# Balance and unlocks over game time, from a --timeline CSV (make economy).
#   gnuplot -e "timeline='build/economy/timeline.csv'; chart='docs/economy.png'" scripts/economy-chart.gp
set datafile separator ","
set terminal pngcairo size 1200,600 noenhanced font ",11"
set output chart
set title "Autoplay economy: balance and unlocks over 60 minutes of game time"
set xlabel "game time (minutes)"
set ylabel "balance (dollars)"
set y2label "zones unlocked and upgrades bought"
set ytics nomirror
set y2tics
set key top left
set grid
plot timeline using ($1/60):(strcol(2) eq "balance" ? $6 : 1/0) with lines lw 2 title "balance", \
     timeline using ($1/60):(strcol(2) ne "balance" ? $6 : 1/0) with points pt 7 ps 0.8 title "balance after a purchase", \
     n = 0, timeline using ($1/60):(strcol(2) ne "balance" ? (n = n + 1) : 1/0) axes x1y2 with points pt 5 ps 1 title "purchases so far"
