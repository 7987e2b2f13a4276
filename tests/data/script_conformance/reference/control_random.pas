// Random loops, branches, break and continue (gen_control.py 12)
var
  v0, v1, v2, v3, i0, i1, i2, i3, i4, w0, w1, w2, w3, w4, r0, r1, r2, r3, r4: integer;
begin
  v0 := 3;
  v1 := -7;
  v2 := 12;
  v3 := 0;
  if ((v3 * 18) <= v1) then
  begin
    if ((v2 + (-15)) = v1) then
    begin
      case (v1 - (-17)) of
        4:
        begin
          v0 := ((v3 mod 3) mod 3) mod 1000;
        end;
        -2:
        begin
          if (((-13) mod -5) > v1) then
          begin
            v3 := v3 mod 1000;
          end
          else
          begin
            ShowMessage(v1);
            v2 := v2 mod 1000;
          end;
        end;
      end;
    end;
    if ((v1 mod 11) >= (v1 * (-20))) then
    begin
      case (v0 + 14) of
        -1:
        begin
          v2 := ((12 - v2) * (-10)) mod 1000;
        end;
        0:
        begin
          v0 := 12 mod 1000;
          ShowMessage(((v0 * (-12)) - (v1 * v3)));
        end;
      end;
      if ((v0 mod 11) > (20 * 16)) then
      begin
        v1 := ((v3 mod 3) + (v3 - (-13))) mod 1000;
        v3 := ((v2 * v0) + (20 * 3)) mod 1000;
      end
      else
      begin
        v3 := ((v2 * v1) + v2) mod 1000;
        if ((v3 * v1) = ((-6) + v3)) then
        begin
          ShowMessage(((v3 + 20) * (v1 - v0)));
          v2 := 18 mod 1000;
          v2 := v0 mod 1000;
          if ((v3 * v3) >= (v1 - (-13))) then
          begin
            v0 := (((-1) * (-7)) * (v0 + v1)) mod 1000;
            v1 := ((14 - 18) * (14 * v0)) mod 1000;
            v1 := ((v3 mod 11) mod 3) mod 1000;
          end;
        end
        else
        begin
          v2 := (((-12) * v1) mod 3) mod 1000;
          v0 := (16 - (v3 + 9)) mod 1000;
        end;
      end;
      w2 := 0;
      while w2 < 3 do
      begin
        w2 := w2 + 1;
        if ((v0 * 18) > v1) then
        begin
          break;
        end;
        v3 := ((v3 * v2) mod 3) mod 1000;
        v3 := v3 mod 1000;
      end;
    end;
    ShowMessage((v3 + v2));
    if ((v3 mod 7) > ((-11) * v2)) then
    begin
      v2 := (((-10) + (-15)) + ((-6) - v1)) mod 1000;
      v2 := (((-1) mod 11) - v3) mod 1000;
      if (v3 <= (v2 * v0)) then
      begin
        v2 := ((v1 mod -5) - (v3 + v2)) mod 1000;
        v1 := 4 mod 1000;
        v2 := (v2 - ((-12) * 15)) mod 1000;
      end
      else
      begin
        v3 := (-9) mod 1000;
        if ((4 + v3) < v3) then
        begin
          v2 := (13 - ((-6) * v2)) mod 1000;
          if ((3 * 2) <> v0) then
          begin
            if (((v2 - (-6)) = ((-2) + v3)) and ((v3 + v0) <= (v0 * 3))) then
            begin
              v0 := (0 + 0) mod 1000;
              v1 := ((7 + 1) + (v2 + v0)) mod 1000;
              ShowMessage((((-6) mod 3) * (v1 mod 7)));
              ShowMessage((((-12) - v1) mod 11));
            end;
          end;
          v3 := v0 mod 1000;
          v3 := ((v1 - (-11)) mod 3) mod 1000;
        end;
      end;
      v2 := (v3 - (v0 - 9)) mod 1000;
    end;
  end;
  if (((v2 - v3) <= v0) or ((20 - v1) < (v1 + v1))) then
  begin
    if (((-16) - 5) = v0) then
    begin
      v0 := (-4) mod 1000;
      ShowMessage(((7 + 6) - ((-14) * v2)));
    end
    else
    begin
      r2 := 0;
      repeat
        r2 := r2 + 1;
        v0 := v1 mod 1000;
        v3 := (((-15) mod 7) mod 11) mod 1000;
        v3 := ((v1 - v3) * ((-16) - v0)) mod 1000;
        ShowMessage(((v2 * v0) + v2));
      until r2 >= 3;
      v3 := 19 mod 1000;
      w2 := 0;
      while w2 < 5 do
      begin
        w2 := w2 + 1;
        v0 := (v0 - (19 - v0)) mod 1000;
        if (v3 <= (v1 + v0)) then
        begin
          break;
        end;
      end;
    end;
  end
  else
  begin
    v1 := ((v3 - 1) + (v0 + (-17))) mod 1000;
  end;
  if ((v3 mod 7) = (v1 mod 3)) then
  begin
    w1 := 0;
    while w1 < 2 do
    begin
      w1 := w1 + 1;
      w2 := 0;
      while w2 < 1 do
      begin
        w2 := w2 + 1;
        v0 := 19 mod 1000;
        v3 := (((-10) mod 7) mod -5) mod 1000;
        if ((v0 - (-5)) <= (6 * v3)) then
        begin
          continue;
        end;
        ShowMessage(((v0 + v0) + v0));
      end;
      v0 := ((4 + v2) mod 3) mod 1000;
    end;
    v3 := 20 mod 1000;
    if (v1 >= v3) then
    begin
      w2 := 0;
      while w2 < 5 do
      begin
        w2 := w2 + 1;
        v0 := ((v3 mod 11) - (v1 mod 7)) mod 1000;
      end;
      ShowMessage(((v1 * v3) + (v3 - 12)));
    end;
    ShowMessage(v3);
  end;
  for i0 := -2 to 4 do
  begin
    ShowMessage(i0);
    v0 := v3 mod 1000;
    v3 := ((3 + v3) + 16) mod 1000;
    if (v3 < (v1 - v1)) then
    begin
      break;
    end;
  end;
  w0 := 0;
  while w0 < 4 do
  begin
    w0 := w0 + 1;
    v0 := (v1 + ((-8) * 7)) mod 1000;
    v1 := (v3 - v1) mod 1000;
    r1 := 0;
    repeat
      r1 := r1 + 1;
      v2 := v0 mod 1000;
      if ((v1 + 7) >= (v2 mod -5)) then
      begin
        v2 := ((v1 + v2) * (v1 * v2)) mod 1000;
        if (((v2 - (-3)) = (v1 + 7)) or (v3 >= (v1 mod 3))) then
        begin
          continue;
        end;
        ShowMessage(7);
      end
      else
      begin
        if ((((-6) - 9) = ((-4) mod 3)) or (((-7) * v2) <> v1)) then
        begin
          break;
        end;
      end;
    until r1 >= 2;
    v3 := ((15 * v0) - (v0 * v2)) mod 1000;
  end;
  v0 := ((v3 + v2) mod 11) mod 1000;
  v0 := ((v3 mod 7) * (v1 * v0)) mod 1000;
  if ((v0 <= (v3 + v3)) or (((-14) * (-6)) <> v3)) then
  begin
    if ((v3 * (-18)) <= (v2 mod 3)) then
    begin
      if (((v1 + v2) > (v2 mod -5)) or ((v0 mod 3) < (v3 + (-20)))) then
      begin
        ShowMessage(v1);
        v1 := (((-9) mod 11) * v0) mod 1000;
        v2 := (v3 + (-4)) mod 1000;
      end
      else
      begin
        v0 := v1 mod 1000;
        ShowMessage(((2 - v1) * ((-14) mod 3)));
        ShowMessage(((v2 mod 11) - (13 * (-4))));
      end;
    end
    else
    begin
      case v2 of
        5:
        begin
          v3 := 11 mod 1000;
          v1 := ((v3 - 9) * v1) mod 1000;
        end;
      end;
    end;
  end
  else
  begin
    v0 := ((v0 + v1) * (2 * v2)) mod 1000;
  end;
  r0 := 0;
  repeat
    r0 := r0 + 1;
    case v3 of
      1:
      begin
        case (v0 - v1) of
          -1:
          begin
            ShowMessage(((8 mod 7) * v2));
          end;
          3:
          begin
            v1 := v0 mod 1000;
          end;
          0:
          begin
            if ((v3 * v2) < v1) then
            begin
              v1 := ((v0 * (-6)) + ((-17) - v1)) mod 1000;
              v1 := ((v3 mod 3) + 2) mod 1000;
              v0 := ((v2 * (-11)) - (v3 + (-11))) mod 1000;
              ShowMessage(v0);
            end;
            if ((v3 mod 7) < v2) then
            begin
              v1 := v2 mod 1000;
              ShowMessage(v1);
              v3 := ((-20) mod 7) mod 1000;
              ShowMessage((-2));
            end;
          end;
        end;
      end;
      -2:
      begin
        r2 := 0;
        repeat
          r2 := r2 + 1;
          v0 := ((-12) mod 3) mod 1000;
          v2 := 16 mod 1000;
        until r2 >= 1;
        r2 := 0;
        repeat
          r2 := r2 + 1;
          v2 := v2 mod 1000;
          v1 := (v0 mod 7) mod 1000;
          if (v0 <= (2 + (-16))) then
          begin
            continue;
          end;
          v2 := (v0 - (v1 - 8)) mod 1000;
        until r2 >= 3;
      end;
      else
        if ((-11) = v1) then
        begin
          v1 := (((-5) mod -5) * (v2 mod 7)) mod 1000;
          v2 := ((13 - v3) * ((-3) - v1)) mod 1000;
          ShowMessage(v3);
        end
        else
        begin
          v1 := (((-14) - (-16)) * (v1 mod 3)) mod 1000;
          v2 := (v1 + (v2 + v2)) mod 1000;
        end;
    end;
    ShowMessage(((v3 * v0) mod 11));
  until r0 >= 2;
  if (((v1 + v3) >= (3 + v1)) and ((v1 - (-13)) = (v0 mod 3))) then
  begin
    v2 := (-8) mod 1000;
    v2 := (-10) mod 1000;
    case (v2 mod 11) of
      -3:
      begin
        if ((6 mod -5) < (15 mod 11)) then
        begin
          v0 := v2 mod 1000;
          v1 := v1 mod 1000;
          v1 := (((-5) + 5) * v2) mod 1000;
          v3 := (-15) mod 1000;
        end;
        v1 := v1 mod 1000;
      end;
      -2:
      begin
        r2 := 0;
        repeat
          r2 := r2 + 1;
          v2 := v2 mod 1000;
        until r2 >= 2;
        if ((14 mod 11) >= (v0 - 1)) then
        begin
          if (((1 + 12) >= 12) and ((v0 mod -5) > (v3 + v1))) then
          begin
            if (((v3 * v3) <> (v0 - v1)) and ((1 mod 11) > v1)) then
            begin
              v0 := ((-14) mod 7) mod 1000;
              v1 := ((v2 + 12) * (v1 mod 3)) mod 1000;
              ShowMessage(v3);
            end;
            v0 := ((v2 mod 3) * (v0 + v0)) mod 1000;
            v1 := (11 - (10 + v0)) mod 1000;
            ShowMessage(v2);
          end;
        end
        else
        begin
          v3 := (v2 mod 3) mod 1000;
          v0 := ((v3 + v0) + (-15)) mod 1000;
          v0 := (((-7) + v0) * (v2 * 20)) mod 1000;
          v0 := v1 mod 1000;
        end;
      end;
      else
        case ((-10) + 0) of
          0:
          begin
            v2 := (v3 - (v1 mod 11)) mod 1000;
            ShowMessage((v0 mod 3));
          end;
          else
            v1 := (v3 + (v3 - v1)) mod 1000;
        end;
    end;
  end;
  for i0 := 0 to 5 do
  begin
    ShowMessage(i0);
    r1 := 0;
    repeat
      r1 := r1 + 1;
      for i2 := -1 to -1 do
      begin
        ShowMessage(i2);
        v1 := v3 mod 1000;
        ShowMessage((((-19) mod -5) mod -5));
        ShowMessage(((4 mod -5) * v0));
      end;
      v3 := (v2 - v3) mod 1000;
    until r1 >= 3;
  end;
  ShowMessage((-2));
  ShowMessage(v0 + v1 + v2 + v3);
end.
