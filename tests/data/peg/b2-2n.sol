remove 14
jump 12 13
jump 5 9
jump 11 10
jump 7 6
jump 8 9
jump 1 5
jump 13 9
jump 14 10
jump 2 6
jump 4 5
jump 10 6
jump 3 2
