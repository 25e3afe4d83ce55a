remove 11
jump 12 8
jump 5 6
jump 14 15
jump 4 7
jump 6 2
jump 13 14
jump 15 12
jump 13 1
