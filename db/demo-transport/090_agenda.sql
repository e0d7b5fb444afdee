-- The carrier's agenda over two days in March: a task done, one cancelled, one postponed to the
-- 11th where its copy waits beside another pending task. HEURE is hours.minutes (14.30 = 14 h 30).
INSERT INTO TYPEAGENDA (TYPEAGENDA) VALUES ('RENDEZ-VOUS CLIENT');
INSERT INTO TYPEAGENDA (TYPEAGENDA) VALUES ('ENTRETIEN CAMION');
INSERT INTO TYPEAGENDA (TYPEAGENDA) VALUES ('RELANCE');

INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (1, '2026-03-10', 7.30, 'ENTRETIEN CAMION', 'Urgent', 'Vidange du tracteur au garage de Ben Arous',
          '2026-03-10', 'Vidange faite', 'Trés bien réalisée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (2, '2026-03-10', 10.00, 'RELANCE', 'Ordinaire', 'Relancer le client pour les bons non facturés',
          '2026-03-10', 'Client absent, à rappeler demain', 'Reportée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (3, '2026-03-10', 15.45, 'RENDEZ-VOUS CLIENT', 'Ordinaire', 'Visite du dépôt de Radès',
          '2026-03-10', 'Annulée par le client', 'Annulée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, ACTION)
  VALUES (4, '2026-03-11', 10.00, 'RELANCE', 'Ordinaire', 'Relancer le client pour les bons non facturés',
          'Client absent, à rappeler demain');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET)
  VALUES (5, '2026-03-11', 9.15, 'ENTRETIEN CAMION', 'Trés Urgent', 'Visite technique de la remorque');
