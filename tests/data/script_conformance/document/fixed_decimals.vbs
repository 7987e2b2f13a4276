' Random values through FormatFloat and Format %.Nf (gen_fixed.py 1)
Dim x As Double
  x = - 788.2487
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 50.82417
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 577446.7022710263
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 90.48817
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 99.8275
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 467338.87908548093
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.1823068700026078
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 6511.71
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 81667.88
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.7624084753764249
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 41638.81
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 14.788499999999999
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 9.372
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 521895.475083641
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.853013247571732
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 45.871500000000005
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 547.89
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 791150.7892829834
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 1.0015994002884712
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.0154345010226322
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.37969945823205276
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 6.75581
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 88.41506
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 35.65657
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 265752.33714582387
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 1.5516752999199304
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 827064.8205435034
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 784137.4758118002
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 319.5451
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 92.2485
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 9.903943
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 4284.03
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 96.771
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 43.748000000000005
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 9.86895
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 29.410500000000003
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 7196.644
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 47.161
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 85.2885
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 1.1399986677527605
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 69.35608
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 6.4704999999999995
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 8.06835
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 224904.92956545134
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 92.662
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 101512.53021450154
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 6.926367
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 632874.7411213818
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 76359.74
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 0.9059975745463367
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 437606.6438919421
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 380.5511
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 4380.629
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 435.7992
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 411014.4458010552
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 7012.6880143432645
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 4.69148
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 369.0448
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 7116.651
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 0.8633110942995497
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.45074802663720415
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 8814.655
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 32.7245
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 42.1725
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 89.6987
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 606771.0268683105
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 147401.24257229106
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 748633.3553805456
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 840.8172
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 743.4893
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.5957596114850359
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 895.6265
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 88145.51
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 42.9605
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 70749.69
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 16410.68
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 4.527395
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 64.96105
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 67705.02
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 349.9777
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 326.0492
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 1.1266810712620672
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 4402.918
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 67.65182
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 0.6876996295816395
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.3742203643073148
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 39.602000000000004
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 86443.86
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 4.411424
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.147905
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 33.07695
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 617.7717
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 6401.165
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 72.66495
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 75.44037
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1.5762328974504527
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.6817949282331668
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 563807.2032655096
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 9.152249
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 725.7152
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 0.082901
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 70.0335
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 0.21546137015543376
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 766.82
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 970903.6932634843
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 89.504
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 96.89501
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 5129.982
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 682110.477328205
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 0.8702056692654552
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.612974732671142
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 22.923949999999998
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 371080.5162768194
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 6507.25
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 0.082993
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 312.881
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 784.6075
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 1.9395930089929398
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 2.779313
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 782418.7955694376
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 0.9378402033721569
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 3.852065
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 3315.424
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 5783.61
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.895804481066591
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 286932.1605396832
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 0.7809571022778463
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 980.399
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 942.8238
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 6.61276
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 615135.3954667232
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 26128.1
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.8035473089266945
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 76204.42
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 966.7242
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 281617.2466686213
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 59.582499999999996
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 13.9925
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 74.395
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 4981.501
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 0.6395680055860113
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 7.258998
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 3062.939
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 89.4325
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 642059.6823556463
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 344396.6494076513
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 95.612
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 4.516922
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 170.2094
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 364151.65608206205
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 12.76605
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 41.0485
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1363.85
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 91.80987
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 0.037821949456954274
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 160141.14228314324
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 63.69495
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.5538286626010731
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 54.8655
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 9749.108
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 31.3065
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 1.2782216926130943
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 5.02029
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 913079.458848567
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 326097.00321544067
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 456441.4459125188
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 944707.5373890277
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 7.599134
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 262619.7612364929
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 46.56395
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 0.051773
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 5.595373
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 5.864622
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.142465388435091
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 15.91414
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 91098.31
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 3.18105
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 4.470292
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 918582.6253269023
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.6158874668953407
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 464947.5107057765
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.918877675754143
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 72.48259
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.4819805915833639
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1.8799942106412577
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.7944799537175031
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.8762578983058045
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 24066.955455778865
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 4.470701
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 69.04395
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 2.712079
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 3.630071
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 94.4855
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 211255.07715700823
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.4132116313703693
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 8197.891
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 965.4108
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 0.8927930413349079
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1.7101784642579572
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 19.77436
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 68.066
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 0.47300000000000003
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 63714.51
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 9.556545
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 54166.66
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 50.09705
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 77.54005000000001
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 352624.3269317639
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 508.4466
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 340.1732
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 366825.76792560564
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 69.7815
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 86860.79
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 1.2710659146035341
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 477129.7995659893
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 602241.4567020813
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1.2016647731452208
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 95.20005
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 101223.71286103583
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 605277.7564611728
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 77.8765
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 6.23405
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.1688560541642639
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 795818.3432742208
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 14595.896189906169
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 280710.8009905275
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 259350.7173773097
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 64.96199999999999
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 874235.9190779554
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 692536.1332021814
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 630651.7239820578
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 301099.82322663267
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 3.795566
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 550.4521
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 22.4485
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 6.690524
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 6.8925
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 960517.2252038307
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 57.6305
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 80.59305
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 582221.2170348647
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 120.5349
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 755.5603
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 46.1845
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 866.4393
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 22.11551
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 54.8175
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 733435.7293009993
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 254.0227
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.413380626503042
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.06106894987481959
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 1.2449041217952732
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 4487.65
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 620198.2636371355
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 668740.9449956848
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.8871531126116683
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 1.456495689573587
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 476031.93731022597
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 63.657
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.8813627565069462
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 3447.14
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 308.144
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 23.62351
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 6645.423
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 9218.738
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 11079.107166475267
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 89.7815
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 7868.11
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 654623.7454528981
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 21.74501
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 96.773
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.4714735123537479
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 8.354928
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 515.6433
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 99185.34
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 1.9887868177719767
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 98.24598
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 2.8563
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 34.27215
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 48905.64
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 5.128627
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 273.3567
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 553.1986
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 0.07093928064377009
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 56739.87
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.561587365231465
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 50.1635
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 65.83995
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 691245.5438364525
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 220596.14464931237
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 939189.6167374062
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 513816.5318157397
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 9813.741
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 8.799125
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1.810093989271336
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 41.063
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 72809.73231970915
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.1401687221757537
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 757.4545
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 6759.744
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 31.76824
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.10562250967506781
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 72.0804
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 73.97395
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 78330.08
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 66.3935
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 797523.7053977789
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 93.10105
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 9190.86
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 28928.27
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 373586.6139051049
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 27568.3
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 0.6074889465281137
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 35.668
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1.363655
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 912592.3200804447
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 72.552
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 102776.56430383958
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 1.4387629902959735
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.402572520376424
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 23.626
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 3.060677
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 374.0637
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 78235.64
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 790.7389
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 16.428949999999997
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 7.451747
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 5910.924
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 92.4414
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 18.440050000000003
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 4.5375
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 1.8508864503826254
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 1.6027353563323705
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 75.72849
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 33.957
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 493298.0736888775
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 24.19663
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 1.423662
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 92.37400000000001
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 2.580039
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 6216.355
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 878391.4406293663
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 623456.1219695567
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.3626337687034786
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 591310.5121001964
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 9.166839
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 710300.7595660007
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 565238.5407203593
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 1.0229524800454686
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 54.75905
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.9733459012251855
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.4398697151434643
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 6562.982
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 77.10405
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 50.5015
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 628064.7492528264
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 0.5131223709480521
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 78.50565
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 27.6845
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 33.710499999999996
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 53831.52
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 446.62
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 20.661949999999997
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 1.0860574788607333
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 44.54005
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 42.091499999999996
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 162118.94613145897
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 65.67450000000001
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 44.182
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 96.77683
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 131817.02846660884
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 349.3541
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.790660899147591
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 797495.7837235457
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 1.692687138986861
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 558.1491
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 254733.94042496884
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 37159.2377329584
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 53057.96
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 62.0705
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 422.6156
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 5.734605
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 899258.9860815806
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 34.68605
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 382641.08111970243
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 27.352999999999998
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 17246.917644941946
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 1.4323598805833249
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 5655.704
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.45845675066360037
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 1503.221
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 74.06150000000001
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 625130.0150996071
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 4.350761
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.10174483879798601
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 415.5917
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 6.538195
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 669818.8136763296
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 990251.3662775499
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 641916.5658993581
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 1.40832628097903
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 28119.76
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.24757663411947517
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 78.7705
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 0.23231407413052407
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.21165934427281496
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 3248.847
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 9.21005
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.267324639782386
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 1.8260803999695916
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 247113.4712858391
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 0.20571884525659523
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 458564.94690898596
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 10230.6
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 15.40905
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 684771.3306659255
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 78.7139
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 176713.89656757074
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 34.46465
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 56.8915
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 59.645
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.5403244239060772
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 19.83795
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 30.74605
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 36.64995
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 3.919814
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 69526.43617137591
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.938967
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 290128.5553188352
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 1.7830170871791362
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 65.66852
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 5707.642
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 549944.339870978
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 658054.0940600997
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 42258.31
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 3.309101
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 19.296499999999998
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 932.718
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 0.4405329389060353
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 439654.86167832406
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 722445.5228607773
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 73.95618
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 106.7406
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 1583.822
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 917954.1416913022
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 653.6858
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 0.962529
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 89541.1
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 339.9198
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.2767562522188163
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 103.3421
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 7987.45
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 5.7755
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.5421596378857341
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 9.348962
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 48828.80204260396
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 3.22405
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 1.2654588118593608
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 85.8605
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 27.85019
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 932.9378
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 38.97405
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 5.7195
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 861850.4307505301
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 0.7262848994844064
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 89.5725
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 109026.0344384266
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 7.505333
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 27.43239
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = 1.696459364404998
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 190.591
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 28.08885
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 57.554
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 9.725364
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 1.8393623354319717
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 240987.30464296648
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 73.4865
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 4.493967
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 447874.4278322675
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 3.627589
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.3f", Array(x)))
  x = - 73.9995
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 292166.03493888467
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 624375.3588507408
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 1.174782635861261
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 6.60195
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = 136447.96474277833
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = 0.7128360390974129
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = 82.84299999999999
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 1.2435844129295888
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = 2002.99
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = - 863.8411
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 90.65105
  ShowMessage(FormatFloat("0", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = - 8.132119
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.2f", Array(x)))
  x = - 1.3549499999999999
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.5f", Array(x)))
  x = 14.49979
  ShowMessage(FormatFloat("0.00", x))
  ShowMessage(Format("%.1f", Array(x)))
  x = - 523880.1593343745
  ShowMessage(FormatFloat("#,##0.00", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 711253.0461545108
  ShowMessage(FormatFloat("0.00000", x))
  ShowMessage(Format("%.4f", Array(x)))
  x = - 6.191521
  ShowMessage(FormatFloat("0.000", x))
  ShowMessage(Format("%.6f", Array(x)))
  x = 635.575
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.0f", Array(x)))
  x = - 757035.6730342067
  ShowMessage(FormatFloat("0.0000", x))
  ShowMessage(Format("%.6f", Array(x)))
