' Random reals through FloatToStr (gen_float.py 1)
Dim x As Double
  x = 694.8674738744653
  ShowMessage(FloatToStr(x))
  x = - 46508.2
  ShowMessage(FloatToStr(x))
  x = - 1.010179
  ShowMessage(FloatToStr(x))
  x = - 5.8009
  ShowMessage(FloatToStr(x))
  x = 671.5302078397394
  ShowMessage(FloatToStr(x))
  x = 5.2
  ShowMessage(FloatToStr(x))
  x = 26.633056045725954
  ShowMessage(FloatToStr(x))
  x = 10222715.811004823
  ShowMessage(FloatToStr(x))
  x = - 949.1082780130783
  ShowMessage(FloatToStr(x))
  x = 939149162778.5106
  ShowMessage(FloatToStr(x))
  x = 9.690406502940994E-12
  ShowMessage(FloatToStr(x))
  x = 7.637009951314895E+18
  ShowMessage(FloatToStr(x))
  x = 34.570041470875246
  ShowMessage(FloatToStr(x))
  x = 997.001
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = 5.150423091405168E-247
  ShowMessage(FloatToStr(x))
  x = 985.0868243521302
  ShowMessage(FloatToStr(x))
  x = 2.369171338772068E+276
  ShowMessage(FloatToStr(x))
  x = 4.91477
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = 0.9101850589387533
  ShowMessage(FloatToStr(x))
  x = 1.7516
  ShowMessage(FloatToStr(x))
  x = 1.3535201502251613E+218
  ShowMessage(FloatToStr(x))
  x = - 514.5200529138647
  ShowMessage(FloatToStr(x))
  x = - 1311.21
  ShowMessage(FloatToStr(x))
  x = 7.65464
  ShowMessage(FloatToStr(x))
  x = - 81.8665
  ShowMessage(FloatToStr(x))
  x = 0.0010793126209409987
  ShowMessage(FloatToStr(x))
  x = 3.9325509496422605E+18
  ShowMessage(FloatToStr(x))
  x = - 1576.5
  ShowMessage(FloatToStr(x))
  x = 6.96603
  ShowMessage(FloatToStr(x))
  x = 0.00393599686377914
  ShowMessage(FloatToStr(x))
  x = - 546.1253079462554
  ShowMessage(FloatToStr(x))
  x = - 600.9672650751854
  ShowMessage(FloatToStr(x))
  x = 2.5
  ShowMessage(FloatToStr(x))
  x = 27.54332637527409
  ShowMessage(FloatToStr(x))
  x = 0.0001
  ShowMessage(FloatToStr(x))
  x = 8.1951
  ShowMessage(FloatToStr(x))
  x = 9.571162814602268E-13
  ShowMessage(FloatToStr(x))
  x = 7.138983
  ShowMessage(FloatToStr(x))
  x = 1.2924942760674862
  ShowMessage(FloatToStr(x))
  x = - 8.878
  ShowMessage(FloatToStr(x))
  x = 1.9983942017714307E+19
  ShowMessage(FloatToStr(x))
  x = 6.267
  ShowMessage(FloatToStr(x))
  x = 0.76958
  ShowMessage(FloatToStr(x))
  x = - 30.5555
  ShowMessage(FloatToStr(x))
  x = 0.08045694845140355
  ShowMessage(FloatToStr(x))
  x = 1.8078399346030392E-08
  ShowMessage(FloatToStr(x))
  x = 671.634
  ShowMessage(FloatToStr(x))
  x = 887.1405075954426
  ShowMessage(FloatToStr(x))
  x = 736.1561807496939
  ShowMessage(FloatToStr(x))
  x = 5.083
  ShowMessage(FloatToStr(x))
  x = - 781.0227454112812
  ShowMessage(FloatToStr(x))
  x = 3.444228640964949E-09
  ShowMessage(FloatToStr(x))
  x = - 489.567763695413
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = 29449277.70994724
  ShowMessage(FloatToStr(x))
  x = - 7.716
  ShowMessage(FloatToStr(x))
  x = - 1.58
  ShowMessage(FloatToStr(x))
  x = - 493.0837020305023
  ShowMessage(FloatToStr(x))
  x = - 5.61505
  ShowMessage(FloatToStr(x))
  x = 9.51
  ShowMessage(FloatToStr(x))
  x = - 707.076519201308
  ShowMessage(FloatToStr(x))
  x = - 66.3979
  ShowMessage(FloatToStr(x))
  x = 42.2237
  ShowMessage(FloatToStr(x))
  x = 2205997480226765.8
  ShowMessage(FloatToStr(x))
  x = 297.0128361985128
  ShowMessage(FloatToStr(x))
  x = 1.517
  ShowMessage(FloatToStr(x))
  x = 4262993.787138545
  ShowMessage(FloatToStr(x))
  x = - 575.736613936212
  ShowMessage(FloatToStr(x))
  x = - 858.5462442261816
  ShowMessage(FloatToStr(x))
  x = 834.3526264919105
  ShowMessage(FloatToStr(x))
  x = - 683.5852203343472
  ShowMessage(FloatToStr(x))
  x = 1.3039112842440793E-11
  ShowMessage(FloatToStr(x))
  x = 2.17590339200207E+16
  ShowMessage(FloatToStr(x))
  x = 735.5621288699867
  ShowMessage(FloatToStr(x))
  x = 0.0001
  ShowMessage(FloatToStr(x))
  x = 3779688343.4360805
  ShowMessage(FloatToStr(x))
  x = 146.7654060446173
  ShowMessage(FloatToStr(x))
  x = 2.7252236997688206E-244
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = - 0.40015552639681573
  ShowMessage(FloatToStr(x))
  x = 7.432
  ShowMessage(FloatToStr(x))
  x = - 598.2939771184813
  ShowMessage(FloatToStr(x))
  x = 9.74
  ShowMessage(FloatToStr(x))
  x = - 5.739404
  ShowMessage(FloatToStr(x))
  x = - 241.53258007485465
  ShowMessage(FloatToStr(x))
  x = 9.144446394025772E+18
  ShowMessage(FloatToStr(x))
  x = 1167.76
  ShowMessage(FloatToStr(x))
  x = - 919.1990929144587
  ShowMessage(FloatToStr(x))
  x = - 666.8948991449508
  ShowMessage(FloatToStr(x))
  x = 268009943.95551214
  ShowMessage(FloatToStr(x))
  x = 84113219570.58551
  ShowMessage(FloatToStr(x))
  x = - 7.72
  ShowMessage(FloatToStr(x))
  x = 8.75887414702657E+132
  ShowMessage(FloatToStr(x))
  x = 5.6627400372388605E+237
  ShowMessage(FloatToStr(x))
  x = - 921.7244028061789
  ShowMessage(FloatToStr(x))
  x = 732.3367147331442
  ShowMessage(FloatToStr(x))
  x = 7375.02
  ShowMessage(FloatToStr(x))
  x = 2.3037
  ShowMessage(FloatToStr(x))
  x = 100.5495074944804
  ShowMessage(FloatToStr(x))
  x = 95224622835.75806
  ShowMessage(FloatToStr(x))
  x = 3.438054726370443E-238
  ShowMessage(FloatToStr(x))
  x = - 4.5
  ShowMessage(FloatToStr(x))
  x = 62171.14595036379
  ShowMessage(FloatToStr(x))
  x = - 769.7950031441454
  ShowMessage(FloatToStr(x))
  x = 2.911347404462338E+242
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = - 98.18276513541593
  ShowMessage(FloatToStr(x))
  x = 1.589447613358975E-07
  ShowMessage(FloatToStr(x))
  x = 9.29388
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = 71161094.66329968
  ShowMessage(FloatToStr(x))
  x = 304.1003989788344
  ShowMessage(FloatToStr(x))
  x = - 978.9876969626554
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = - 32.8385
  ShowMessage(FloatToStr(x))
  x = - 2.0
  ShowMessage(FloatToStr(x))
  x = 0.0001
  ShowMessage(FloatToStr(x))
  x = 999999999999999.5
  ShowMessage(FloatToStr(x))
  x = 570.2712329895328
  ShowMessage(FloatToStr(x))
  x = 8.69001
  ShowMessage(FloatToStr(x))
  x = 1.5462397907195415E+80
  ShowMessage(FloatToStr(x))
  x = - 584.3261881571841
  ShowMessage(FloatToStr(x))
  x = - 279.0728348289615
  ShowMessage(FloatToStr(x))
  x = 2.458954677545216E+138
  ShowMessage(FloatToStr(x))
  x = 148.71246581474043
  ShowMessage(FloatToStr(x))
  x = - 5.451
  ShowMessage(FloatToStr(x))
  x = - 626.3742995748648
  ShowMessage(FloatToStr(x))
  x = 214.264
  ShowMessage(FloatToStr(x))
  x = - 798.1047549214153
  ShowMessage(FloatToStr(x))
  x = 8.075676977333615E-08
  ShowMessage(FloatToStr(x))
  x = - 959.2519431074953
  ShowMessage(FloatToStr(x))
  x = - 855.3449322571782
  ShowMessage(FloatToStr(x))
  x = 7.091636753953446E-10
  ShowMessage(FloatToStr(x))
  x = - 980.1660732802519
  ShowMessage(FloatToStr(x))
  x = - 24.6722
  ShowMessage(FloatToStr(x))
  x = 7.2
  ShowMessage(FloatToStr(x))
  x = 7.94983493746024E-09
  ShowMessage(FloatToStr(x))
  x = 0.06652474490794696
  ShowMessage(FloatToStr(x))
  x = - 703.173
  ShowMessage(FloatToStr(x))
  x = 4.18648
  ShowMessage(FloatToStr(x))
  x = 787.5175953915796
  ShowMessage(FloatToStr(x))
  x = 820.9633487854683
  ShowMessage(FloatToStr(x))
  x = - 367.8626444782343
  ShowMessage(FloatToStr(x))
  x = 2.5
  ShowMessage(FloatToStr(x))
  x = 5.208906966782125E-182
  ShowMessage(FloatToStr(x))
  x = - 134.72399804752615
  ShowMessage(FloatToStr(x))
  x = 429.64890393762266
  ShowMessage(FloatToStr(x))
  x = 2.525864077938834E-09
  ShowMessage(FloatToStr(x))
  x = 446694991054032.9
  ShowMessage(FloatToStr(x))
  x = 5.413776519849806E+16
  ShowMessage(FloatToStr(x))
  x = 672.5820055405668
  ShowMessage(FloatToStr(x))
  x = - 28.43378447877626
  ShowMessage(FloatToStr(x))
  x = 95.5886
  ShowMessage(FloatToStr(x))
  x = 1000000000000000.0
  ShowMessage(FloatToStr(x))
  x = - 290.1131126274083
  ShowMessage(FloatToStr(x))
  x = - 749.7419694290193
  ShowMessage(FloatToStr(x))
  x = 657.8687619703162
  ShowMessage(FloatToStr(x))
  x = - 1.97836
  ShowMessage(FloatToStr(x))
  x = - 28.00659824196748
  ShowMessage(FloatToStr(x))
  x = - 365.51672963947635
  ShowMessage(FloatToStr(x))
  x = 1.9493062481339942E+115
  ShowMessage(FloatToStr(x))
  x = 22573057.739715774
  ShowMessage(FloatToStr(x))
  x = - 0.42
  ShowMessage(FloatToStr(x))
  x = - 2.93362
  ShowMessage(FloatToStr(x))
  x = 72822.07229562594
  ShowMessage(FloatToStr(x))
  x = 9.99999999999999E-05
  ShowMessage(FloatToStr(x))
  x = - 856.8972235442059
  ShowMessage(FloatToStr(x))
  x = 0.00877424078946487
  ShowMessage(FloatToStr(x))
  x = 7.924800580964205
  ShowMessage(FloatToStr(x))
  x = 3.85114
  ShowMessage(FloatToStr(x))
  x = 4.025653
  ShowMessage(FloatToStr(x))
  x = - 8.3
  ShowMessage(FloatToStr(x))
  x = 4.147874090617352E-76
  ShowMessage(FloatToStr(x))
  x = - 498.8091822452414
  ShowMessage(FloatToStr(x))
  x = 139.0346991955887
  ShowMessage(FloatToStr(x))
  x = - 89.0669
  ShowMessage(FloatToStr(x))
  x = 7171532633.675107
  ShowMessage(FloatToStr(x))
  x = 6.9093
  ShowMessage(FloatToStr(x))
  x = - 9.14628
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = 2.675262446471117E-08
  ShowMessage(FloatToStr(x))
  x = 0.0001
  ShowMessage(FloatToStr(x))
  x = 0.0001
  ShowMessage(FloatToStr(x))
  x = 4.0646162066125026E-258
  ShowMessage(FloatToStr(x))
  x = 8.4862
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = 8.2017
  ShowMessage(FloatToStr(x))
  x = 817.7695198054091
  ShowMessage(FloatToStr(x))
  x = 999999999999999.5
  ShowMessage(FloatToStr(x))
  x = 0.7
  ShowMessage(FloatToStr(x))
  x = 277672434212.3893
  ShowMessage(FloatToStr(x))
  x = - 9915.93
  ShowMessage(FloatToStr(x))
  x = 5.790826232808431E-12
  ShowMessage(FloatToStr(x))
  x = 6056.275385785041
  ShowMessage(FloatToStr(x))
  x = - 430.4367728768224
  ShowMessage(FloatToStr(x))
  x = 2732.256972129319
  ShowMessage(FloatToStr(x))
  x = 3.802979186666016E+249
  ShowMessage(FloatToStr(x))
  x = 4.160357681865026E+151
  ShowMessage(FloatToStr(x))
  x = - 7.56
  ShowMessage(FloatToStr(x))
  x = 383256.38476626377
  ShowMessage(FloatToStr(x))
  x = 7.117707389734629E-236
  ShowMessage(FloatToStr(x))
  x = 13215.99293714082
  ShowMessage(FloatToStr(x))
  x = 0.0001
  ShowMessage(FloatToStr(x))
  x = - 252.54546742769662
  ShowMessage(FloatToStr(x))
  x = 2.0778562463083513E+110
  ShowMessage(FloatToStr(x))
  x = - 32117.8
  ShowMessage(FloatToStr(x))
  x = 435.9352953665277
  ShowMessage(FloatToStr(x))
  x = 0.786
  ShowMessage(FloatToStr(x))
  x = 4.3322
  ShowMessage(FloatToStr(x))
  x = 2.9534
  ShowMessage(FloatToStr(x))
  x = 1.138
  ShowMessage(FloatToStr(x))
  x = 7.222881084804455E+19
  ShowMessage(FloatToStr(x))
  x = 846.6170796987558
  ShowMessage(FloatToStr(x))
  x = 5169124.708247582
  ShowMessage(FloatToStr(x))
  x = - 0.57565
  ShowMessage(FloatToStr(x))
  x = 1.9736112176941355E-13
  ShowMessage(FloatToStr(x))
  x = 5793461980362.941
  ShowMessage(FloatToStr(x))
  x = 2.432497
  ShowMessage(FloatToStr(x))
  x = 9.674950074313093E-09
  ShowMessage(FloatToStr(x))
  x = 4.915367
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = 0.0004069989749884928
  ShowMessage(FloatToStr(x))
  x = 93711.79595389777
  ShowMessage(FloatToStr(x))
  x = 3.3974963482734415E+170
  ShowMessage(FloatToStr(x))
  x = 3494.500883866837
  ShowMessage(FloatToStr(x))
  x = - 1.37778
  ShowMessage(FloatToStr(x))
  x = - 0.759
  ShowMessage(FloatToStr(x))
  x = - 0.7
  ShowMessage(FloatToStr(x))
  x = - 802.7398177273922
  ShowMessage(FloatToStr(x))
  x = 6.975429024679447E-10
  ShowMessage(FloatToStr(x))
  x = 1.974138739808462E+18
  ShowMessage(FloatToStr(x))
  x = - 66104.4
  ShowMessage(FloatToStr(x))
  x = 3.77816
  ShowMessage(FloatToStr(x))
  x = 0.56
  ShowMessage(FloatToStr(x))
  x = 6.810827499099822E+215
  ShowMessage(FloatToStr(x))
  x = 3.616424250119972E-20
  ShowMessage(FloatToStr(x))
  x = 0.007367256883512614
  ShowMessage(FloatToStr(x))
  x = 470.1728778099566
  ShowMessage(FloatToStr(x))
  x = 2.5
  ShowMessage(FloatToStr(x))
  x = 219.3326613283889
  ShowMessage(FloatToStr(x))
  x = 122.08934723907169
  ShowMessage(FloatToStr(x))
  x = 579.5352497625622
  ShowMessage(FloatToStr(x))
  x = 1.1726415397272309E+80
  ShowMessage(FloatToStr(x))
  x = 9.99999999999999E-05
  ShowMessage(FloatToStr(x))
  x = 1.0513364294981549E+268
  ShowMessage(FloatToStr(x))
  x = 316529154241067.44
  ShowMessage(FloatToStr(x))
  x = 9.99999999999999E-05
  ShowMessage(FloatToStr(x))
  x = - 60175.0
  ShowMessage(FloatToStr(x))
  x = 1656295275021576.5
  ShowMessage(FloatToStr(x))
  x = 0.0009329329708833087
  ShowMessage(FloatToStr(x))
  x = 0.00261984031344887
  ShowMessage(FloatToStr(x))
  x = - 723.8040135224132
  ShowMessage(FloatToStr(x))
  x = - 242.74
  ShowMessage(FloatToStr(x))
  x = - 49564.9
  ShowMessage(FloatToStr(x))
  x = 506.755
  ShowMessage(FloatToStr(x))
  x = - 544.7605938165209
  ShowMessage(FloatToStr(x))
  x = 8.57
  ShowMessage(FloatToStr(x))
  x = 618.9555912839407
  ShowMessage(FloatToStr(x))
  x = 504.85256636973895
  ShowMessage(FloatToStr(x))
  x = 4944604464167623.0
  ShowMessage(FloatToStr(x))
  x = 6.8
  ShowMessage(FloatToStr(x))
  x = 17.268812727355098
  ShowMessage(FloatToStr(x))
  x = - 0.0995
  ShowMessage(FloatToStr(x))
  x = - 5140.54
  ShowMessage(FloatToStr(x))
  x = 2.5095932927393097E+120
  ShowMessage(FloatToStr(x))
  x = 429.8701175730664
  ShowMessage(FloatToStr(x))
  x = 1.87
  ShowMessage(FloatToStr(x))
  x = 1000000000000000.0
  ShowMessage(FloatToStr(x))
  x = - 989.5451686145691
  ShowMessage(FloatToStr(x))
  x = 7.7766
  ShowMessage(FloatToStr(x))
  x = - 608.2314342271002
  ShowMessage(FloatToStr(x))
  x = 648.4477782034951
  ShowMessage(FloatToStr(x))
  x = 7.937325083738559E-12
  ShowMessage(FloatToStr(x))
  x = - 709.6434999062504
  ShowMessage(FloatToStr(x))
  x = 57119686638.89244
  ShowMessage(FloatToStr(x))
  x = - 840.9631034301331
  ShowMessage(FloatToStr(x))
  x = 3.0340155889156715E-13
  ShowMessage(FloatToStr(x))
  x = - 878.2964866622709
  ShowMessage(FloatToStr(x))
  x = 1.0220274544345688E+241
  ShowMessage(FloatToStr(x))
  x = - 817.9245860858124
  ShowMessage(FloatToStr(x))
  x = 275.0260253297049
  ShowMessage(FloatToStr(x))
  x = 4402.63
  ShowMessage(FloatToStr(x))
  x = 38970.19276753438
  ShowMessage(FloatToStr(x))
  x = 9.99999999999999E-05
  ShowMessage(FloatToStr(x))
  x = 175.8500327939687
  ShowMessage(FloatToStr(x))
  x = - 632.419
  ShowMessage(FloatToStr(x))
  x = 3.961127
  ShowMessage(FloatToStr(x))
  x = 608046420.2945668
  ShowMessage(FloatToStr(x))
  x = 538094402844967.9
  ShowMessage(FloatToStr(x))
  x = 999999999999999.5
  ShowMessage(FloatToStr(x))
  x = 5.58777
  ShowMessage(FloatToStr(x))
  x = 57749.5
  ShowMessage(FloatToStr(x))
  x = 952.8073533857935
  ShowMessage(FloatToStr(x))
  x = 837.294790198602
  ShowMessage(FloatToStr(x))
  x = 7.1005563750590316E+84
  ShowMessage(FloatToStr(x))
  x = 626.1116044646437
  ShowMessage(FloatToStr(x))
  x = - 2.595
  ShowMessage(FloatToStr(x))
  x = 62.93010761120968
  ShowMessage(FloatToStr(x))
  x = - 7.4359
  ShowMessage(FloatToStr(x))
  x = 88.484
  ShowMessage(FloatToStr(x))
  x = 49.01911720617818
  ShowMessage(FloatToStr(x))
  x = 600.7869143100697
  ShowMessage(FloatToStr(x))
  x = - 931.6133579657233
  ShowMessage(FloatToStr(x))
  x = 4.652
  ShowMessage(FloatToStr(x))
  x = - 45.4112
  ShowMessage(FloatToStr(x))
  x = 1.1395201254692942E-250
  ShowMessage(FloatToStr(x))
  x = - 5.0922
  ShowMessage(FloatToStr(x))
  x = 846.0740348497529
  ShowMessage(FloatToStr(x))
  x = 3.910922181330334E+17
  ShowMessage(FloatToStr(x))
  x = 305.14986536922106
  ShowMessage(FloatToStr(x))
  x = 9.760611
  ShowMessage(FloatToStr(x))
  x = 1.8395777017579294E+22
  ShowMessage(FloatToStr(x))
  x = 959.5695410909809
  ShowMessage(FloatToStr(x))
  x = 0.0001
  ShowMessage(FloatToStr(x))
  x = - 221.52293442073972
  ShowMessage(FloatToStr(x))
  x = - 1.81
  ShowMessage(FloatToStr(x))
  x = 4357461.85518513
  ShowMessage(FloatToStr(x))
  x = - 3.624
  ShowMessage(FloatToStr(x))
  x = 4.97028
  ShowMessage(FloatToStr(x))
  x = - 756.2720306402969
  ShowMessage(FloatToStr(x))
  x = 4.536
  ShowMessage(FloatToStr(x))
  x = 45181.376471677104
  ShowMessage(FloatToStr(x))
  x = 8.257695
  ShowMessage(FloatToStr(x))
  x = 999999999999999.5
  ShowMessage(FloatToStr(x))
  x = 1000000000000000.0
  ShowMessage(FloatToStr(x))
  x = 47.42344457168156
  ShowMessage(FloatToStr(x))
  x = 992.4975279861578
  ShowMessage(FloatToStr(x))
  x = 565.836
  ShowMessage(FloatToStr(x))
  x = 8.846271
  ShowMessage(FloatToStr(x))
  x = - 3.85223
  ShowMessage(FloatToStr(x))
  x = 2.5
  ShowMessage(FloatToStr(x))
  x = 290.72323056720137
  ShowMessage(FloatToStr(x))
  x = 5.627755309150186E-06
  ShowMessage(FloatToStr(x))
  x = - 177.78237254625992
  ShowMessage(FloatToStr(x))
  x = - 89492.3
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = - 571.459
  ShowMessage(FloatToStr(x))
  x = 142.43268260922173
  ShowMessage(FloatToStr(x))
  x = 8.551503797830003
  ShowMessage(FloatToStr(x))
  x = 173367258246811.0
  ShowMessage(FloatToStr(x))
  x = - 263.7904152272166
  ShowMessage(FloatToStr(x))
  x = 4.6143164700052665E-173
  ShowMessage(FloatToStr(x))
  x = 1.629867656728086E+246
  ShowMessage(FloatToStr(x))
  x = 3.035345495996362E+113
  ShowMessage(FloatToStr(x))
  x = 9.447352378727903E+17
  ShowMessage(FloatToStr(x))
  x = 707.149
  ShowMessage(FloatToStr(x))
  x = - 9.8344
  ShowMessage(FloatToStr(x))
  x = 7.8531
  ShowMessage(FloatToStr(x))
  x = 231.68921295846894
  ShowMessage(FloatToStr(x))
  x = 578281101469677.6
  ShowMessage(FloatToStr(x))
  x = 702.283188520101
  ShowMessage(FloatToStr(x))
  x = - 6.205
  ShowMessage(FloatToStr(x))
  x = 6.420784891062012E-06
  ShowMessage(FloatToStr(x))
  x = 3.2894898276573503E+152
  ShowMessage(FloatToStr(x))
  x = 5.531375
  ShowMessage(FloatToStr(x))
  x = 55137680681427.46
  ShowMessage(FloatToStr(x))
  x = 81856755112699.73
  ShowMessage(FloatToStr(x))
  x = 5810594730657295.0
  ShowMessage(FloatToStr(x))
  x = 0.12635
  ShowMessage(FloatToStr(x))
  x = 545.0182702627733
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = 9.945310087813288E-11
  ShowMessage(FloatToStr(x))
  x = - 1.957222
  ShowMessage(FloatToStr(x))
  x = 7.074060580666748E-253
  ShowMessage(FloatToStr(x))
  x = 1000000000000000.0
  ShowMessage(FloatToStr(x))
  x = - 0.713
  ShowMessage(FloatToStr(x))
  x = 852255198.9661185
  ShowMessage(FloatToStr(x))
  x = 6.0706
  ShowMessage(FloatToStr(x))
  x = - 1.7
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = - 7.458
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = 27.576674331380673
  ShowMessage(FloatToStr(x))
  x = 449.804
  ShowMessage(FloatToStr(x))
  x = 5.54
  ShowMessage(FloatToStr(x))
  x = 659.2419816758713
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = - 80836.9
  ShowMessage(FloatToStr(x))
  x = 933.0295942664643
  ShowMessage(FloatToStr(x))
  x = - 947.7279021849483
  ShowMessage(FloatToStr(x))
  x = - 40.42588510060648
  ShowMessage(FloatToStr(x))
  x = 9.999999999999999E-05
  ShowMessage(FloatToStr(x))
  x = 1.8743499245019646E-13
  ShowMessage(FloatToStr(x))
  x = 223.78390960121556
  ShowMessage(FloatToStr(x))
  x = 2.5
  ShowMessage(FloatToStr(x))
  x = - 156.2415458753328
  ShowMessage(FloatToStr(x))
  x = 303.17966594694894
  ShowMessage(FloatToStr(x))
  x = 2.5
  ShowMessage(FloatToStr(x))
  x = 8.349094068381649E-06
  ShowMessage(FloatToStr(x))
  x = 100000000000000.0
  ShowMessage(FloatToStr(x))
  x = 610.241097111744
  ShowMessage(FloatToStr(x))
  x = - 9000.19
  ShowMessage(FloatToStr(x))
  x = 87192757922.38956
  ShowMessage(FloatToStr(x))
  x = - 105.41416266191334
  ShowMessage(FloatToStr(x))
  x = 4979613788804.289
  ShowMessage(FloatToStr(x))
  x = 707.7533078073084
  ShowMessage(FloatToStr(x))
  x = - 227.2711304778461
  ShowMessage(FloatToStr(x))
  x = 9.99999999999999E-05
  ShowMessage(FloatToStr(x))
