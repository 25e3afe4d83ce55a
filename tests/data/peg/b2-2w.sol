remove 6
jump 14 2
jump 0 3
jump 12 15
jump 11 7
jump 8 4
jump 13 14
jump 15 3
jump 6 7
jump 1 0
jump 2 3
jump 0 4
jump 9 8
