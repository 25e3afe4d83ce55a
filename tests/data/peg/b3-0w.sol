remove 54
jump 22 38
jump 54 6
jump 37 41
jump 9 57
jump 5 53
jump 21 25
jump 22 26
jump 29 45
jump 41 42
jump 10 58
jump 43 42
jump 37 41
jump 61 45
jump 30 29
