# Two supply wells west of a river. Lengths are in metres and times in days.
# The heads are 45 - 0.003 x plus the steady cones of the wells (transmissivity 300).
ngrd 2
ncol 41
nrow 31
xmn 0
ymn 0
zmn 0
# Heads, wells, line sinks, end time. The second well starts after a year.
heads1.asc wells1.txt river.txt 365
heads2.asc wells2.txt river.txt 3650
# The run, dispersion and tolerance records. What follows their values is not read.
-1 2000 15 0.25 10 0 0 0 10 1e6       IDIR NSTEPMAX KCONST POROSITY DT0 NPART - - NOUT TMAX
0 0 0                                 AL AT DISPSCHEME
0 1e-8 0.9 1e-5 0.2 0.45 0.01         - EPS SAFETY ACCURACY REDUCE MAXSTEPFRAC STRONGTHR
# A lattice of 20 by 14 particles, and the grid that says which of its nodes are used.
space 40
xmn 50
xmx 810
ymn 110
ymx 630
start.asc
