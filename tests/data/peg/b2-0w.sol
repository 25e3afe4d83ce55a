remove 12
jump 4 7
jump 6 2
jump 15 14
jump 13 1
