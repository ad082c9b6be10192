# The colonies of the shortest course (runs 1 to 20, the first grid point) against time.
set datafile separator ","
set terminal dumb size 80,25
set xlabel "seconds"
set ylabel "alive"
set logscale y
plot "dose_count.out/series.csv" using 3:(column("run") <= 20 ? column("alive") : NaN) \
    with dots title "doseCount = 1"
